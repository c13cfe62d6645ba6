#pragma once

#include <string>

#include "rgba_image.h"

// The game's icon: its own dartboard, painted by the game's Board and made round and small
// (simplified at the smallest size, where the full board would blur).
class IconPainter {
public:
    // Uses the default ring sizes; the settings file is not read.
    IconPainter();
    // A square icon of `size` pixels, transparent outside the board.
    RgbaImage paint(int size) const;
    // The same board as a scalable drawing, from the same ring sizes and colours.
    std::string svg() const;
};
