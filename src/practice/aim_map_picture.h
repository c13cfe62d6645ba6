#pragma once

#include <memory>

#include "loading/owned.h"
#include "practice/aim_map_layout.h"
#include "practice/board_rings.h"
#include "practice/expected_score_grid.h"
#include "result/result.h"

class ScatterEstimate;

// What is drawn over the heat map besides the wires and the best aim's cross.
struct AimMapMarks {
    // The player's grouping about the best aim: the ellipse of one standard deviation round
    // where their darts land on average, and an arrow from the aim to it (their bias).
    const ScatterEstimate* grouping = nullptr;
    // A small colour scale with its end values in the bottom right corner, off the board.
    bool cornerScale = true;
    // The range the colours span; low >= high spans the values on the board.
    float low = 0.0f;
    float high = 0.0f;
};

// The aim map as a picture of the board's size: the expected score of every aim point as a
// heat map (dark blue for the least on the board, through red and orange, to pale yellow for
// the most; off the board the colours stop at the coldest), the board's wires drawn over it
// so the player sees where things are, and the best aim point marked.
// The bitmap is made once; drawing a new map into it allocates nothing.
class AimMapPicture {
public:
    // The picture maps are drawn into, which fails when its bitmap could not be made.
    static Result<std::unique_ptr<AimMapPicture>> make(int size);
    // A size x size bitmap in the current colour depth; without it (see make) nothing is drawn.
    explicit AimMapPicture(int size);

    BITMAP* bitmap() const { return picture.get(); }
    int size() const { return side; }

    // Draws the map of `grid` (any w x h; each pixel shows the cell under it) with the wires
    // of `rings`, the marks, and `caption` (may be null; a line feed parts its two lines) in
    // the bottom left corner.
    void render(const ExpectedScoreGrid& grid, const BoardRings& rings, const char* caption,
                const AimMapMarks& marks);
    // The game's board by its rims, with a corner scale and no grouping.
    void render(const ExpectedScoreGrid& grid, const int rims[6], const char* caption);

    // The texts and the scale the last render drew, each as the box it took: the sectors'
    // numbers, the caption's lines, the corner scale's bar and its two numbers.
    const LayoutBox* regions() const { return drawn; }
    int regionCount() const { return drawnCount; }

    // The range the last render's colours spanned.
    float low() const { return rampLow; }
    float high() const { return rampHigh; }
    // The colour of a value in the last render's range.
    int colourOf(float value) const;
    // The values on the board (inside the double's outer edge), for a scale shared by maps.
    static void boardRange(const ExpectedScoreGrid& grid, double edge, float& low, float& high);

    // The marker's colour: cyan, which the colour ramp never reaches.
    static int markerColour();
    // Board radii to the picture's pixels.
    int toPixel(float boardUnits) const;

private:
    void drawWires(const BoardRings& rings);
    void drawMarker(int x, int y);
    void drawGrouping(const ExpectedScoreGrid& grid, const ScatterEstimate& grouping);
    void drawCornerScale();
    void drawCaption(const char* caption);
    void note(int x, int y, int w, int h);

    BitmapPtr picture;
    int side = 0;
    int ramp[256] = {};  // the colour ramp in the bitmap's depth, from coldest to hottest
    float rampLow = 0.0f;
    float rampHigh = 0.0f;
    static const int MOST_REGIONS = 32;
    LayoutBox drawn[MOST_REGIONS];
    int drawnCount = 0;
};
