#pragma once

#include "loading/owned.h"
#include "practice/expected_score_grid.h"

// The aim map as a picture of the board's size: the expected score of every aim point as a
// heat map (dark blue for the least on the board, through red and orange, to pale yellow for
// the most; off the board the colours stop at the coldest),
// the board's wires drawn over it so the player sees where things are, the best aim point
// marked, and its expected score with those of the treble 20 and the bull beside it.
// The bitmap is made once; drawing a new map into it allocates nothing.
class AimMapPicture {
public:
    // A size x size bitmap in the current colour depth; valid() tells whether it was made.
    explicit AimMapPicture(int size);

    bool valid() const { return picture != nullptr; }
    BITMAP* bitmap() const { return picture.get(); }
    int size() const { return side; }

    // Draws the map of `grid` (any w x h; each pixel shows the cell under it) with the board's
    // wires for `rims`, and `caption` (may be null) in the bottom left corner.
    void render(const ExpectedScoreGrid& grid, const int rims[6], const char* caption);

    // The marker's colour: cyan, which the colour ramp never reaches.
    static int markerColour();
    // Board radii to the picture's pixels.
    int toPixel(float boardUnits) const;

private:
    void drawWires(const int rims[6]);
    void drawMarker(int x, int y);
    void drawTexts(const ExpectedScoreGrid& grid, const int rims[6], const char* caption);

    BitmapPtr picture;
    int side = 0;
    int ramp[256] = {};  // the colour ramp in the bitmap's depth, from coldest to hottest
};
