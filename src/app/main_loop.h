#pragma once

#include "platform/timing.h"

// The fixed-rate loop: every pending tick gets one update, and a frame follows only a pass
// that worked off a tick (the first pass apart), so slow drawing skips frames rather than
// slowing the logic. `update` returns true when the game is to end.
template <class Update, class Frame, class Pause>
void runLoop(Update update, Frame frame, Pause pause)
{
    bool end = false;
    bool redraw = true;
    for (;;) {
        while (tickCount.load() != 0) {
            --tickCount;
            redraw = true;
            if (update())
                end = true;
        }
        if (redraw) {
            frame();
            redraw = false;
        }
        if (closeRequested.load())
            end = true;
        pause();
        if (end)
            return;
    }
}
