#pragma once

#include "replay/tick_source.h"

// The person at this computer as the library reports them: mouse_x, mouse_y and mouse_b,
// key[KEY_ESC] and key[KEY_BACKSPACE], and keypressed and readkey for the keys typed.
class LiveTicks : public TickSource {
public:
    bool next(TickInput& input) override;
    bool readKey(int& typed) override;
    PointerInput framePointer() const override;
};
