#pragma once

#include <allegro.h>

#include <map>

#include "paint_kit.h"

class TextRasterizer;

// Turns a TrueType face into the library's font-grid picture: 8-bit, every printable ASCII
// character in its own box, colour 255 between the boxes, colour 0 transparent. Glyphs are
// solid with a dark rim instead of blended edges, since a colour font cannot know the
// background it will be drawn on. All grids share one palette, which the game installs.
class FontBuilder {
public:
    FontBuilder();

    // Rendered at the largest pixel size whose line, rim included, fits in maxHeight;
    // the font's height is exactly maxHeight.
    BITMAP* grid(TextRasterizer& face, int maxHeight, Colour top, Colour bottom, Colour rim);
    // A picture that shows the palette, for the packer to take the palette from.
    BITMAP* paletteSwatch() const;
    const PALETTE& palette() const { return pal; }

private:
    int index(Colour c);

    PALETTE pal;
    std::map<int, int> indexOf;
    int nextIndex = 1;
};
