#pragma once

// The pointer as the turn flow sees it in one tick: a person's mouse and the computer
// opponent are two sources of this same value.
struct PointerInput {
    int x = 0;
    int y = 0;
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle, as the library's mouse_b
};
