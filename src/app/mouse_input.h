#pragma once

#include "match/input_source.h"

// The person at this computer: the pointer and buttons of the tick in play.
class MouseInput : public InputSource {
public:
    PointerInput pointer(const TurnView& view) override;
    // The tick's pointer, given by the game at the start of each tick.
    void set(const PointerInput& tickPointer) { now = tickPointer; }
    const PointerInput& current() const { return now; }

private:
    PointerInput now;
};
