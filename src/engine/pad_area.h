#pragma once

#include "engine/pointer_input.h"

// Where the pad lies on the screen and the size of the board it maps onto: all that taking
// and aiming a dart ask of the pad, without its picture.
struct PadArea {
    int x = 0;
    int y = 0;
    int size = 0;
    int boardSize = 0;  // the board's side in pixels, which the pad's side maps onto

    // Maps the pointer to board coordinates; true when the buttons are up over the pad.
    bool aim(const PointerInput& pointer, int& boardX, int& boardY) const;
    // True at or right of the pad's left edge and at or below the row under the pad.
    bool inHolderArea(const PointerInput& pointer) const;
};
