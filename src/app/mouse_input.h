#pragma once

#include "match/input_source.h"

// The person at the mouse: the library's pointer and buttons as they stand.
class MouseInput : public InputSource {
public:
    PointerInput pointer(const TurnView& view) override;
    // The same, for the frame and the menu, which ask no source.
    static PointerInput current();
};
