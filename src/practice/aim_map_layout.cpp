#include "practice/aim_map_layout.h"

#include <algorithm>

namespace {

// The narrowest strip that still takes a line such as "Doubles, aimed at the middle".
const int MIN_STRIP = 156;

}  // namespace

int AimMapLayout::largestSide(int width, int height, bool regulation, int lineHeight)
{
    // Two maps leave a sixth of a wide sheet to the strip, and the rest goes under them.
    const int strip = regulation ? std::max(MIN_STRIP, width / 6) : MIN_STRIP;
    const int side = regulation ? std::min((width - strip - GAP) / 2, height - lineHeight - GAP)
                                : std::min(height, width - strip);
    return std::max(side, 0);
}

AimMapLayout::AimMapLayout(int width, int height, bool regulation, int lineHeight, int side)
{
    sheet = {0, 0, width, height};
    side = std::clamp(side, 0, largestSide(width, height, regulation, lineHeight));
    gameMap = {0, 0, side, side};
    int stripLeft = side;
    int underTop = side + GAP;
    if (regulation) {
        // A gap between the two, so that the numbers at their facing edges stay apart.
        regulationMap = {side + GAP, 0, side, side};
        gameLabel = {0, side + 2, side, lineHeight};
        regulationLabel = {side + GAP, side + 2, side, lineHeight};
        stripLeft = 2 * side + GAP;
        underTop = side + 2 + lineHeight + GAP;
    }
    const int stripWidth = width - stripLeft - 2 * MARGIN;
    places.push_back({stripLeft + MARGIN, MARGIN, stripWidth, height - 2 * MARGIN});
    // Under the maps, one column across them, where a wide table takes few rows.
    if (underTop + 2 * MARGIN < height && stripLeft > 2 * MARGIN)
        places.push_back({MARGIN, underTop, stripLeft - 2 * MARGIN, height - MARGIN - underTop});
}

bool AimMapLayout::flow(int count, const std::function<int(int block, int width)>& heightOf,
                        std::vector<LayoutBox>& placed) const
{
    placed.clear();
    // Each block goes to the first column with room left for it, so that a short block
    // after a long one still fills the strip.
    std::vector<int> next;
    for (const LayoutBox& c : places)
        next.push_back(c.y);
    for (int block = 0; block < count; ++block) {
        bool put = false;
        for (size_t column = 0; column < places.size() && !put; ++column) {
            const LayoutBox& c = places[column];
            const int h = heightOf(block, c.w);
            if (next[column] + h <= c.y + c.h) {
                placed.push_back({c.x, next[column], c.w, h});
                next[column] += h + GAP;
                put = true;
            }
        }
        if (!put)
            return false;
    }
    return true;
}
