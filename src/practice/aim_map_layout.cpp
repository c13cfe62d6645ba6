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
    const int side = regulation ? std::min((width - strip) / 2, height - lineHeight - GAP)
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
        regulationMap = {side, 0, side, side};
        gameLabel = {0, side + 2, side, lineHeight};
        regulationLabel = {side, side + 2, side, lineHeight};
        stripLeft = 2 * side;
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
    size_t column = 0;
    int y = places.empty() ? 0 : places[0].y;
    for (int block = 0; block < count; ++block) {
        while (column < places.size()) {
            const LayoutBox& c = places[column];
            const int h = heightOf(block, c.w);
            if (y + h <= c.y + c.h) {
                placed.push_back({c.x, y, c.w, h});
                y += h + GAP;
                break;
            }
            if (++column < places.size())
                y = places[column].y;
        }
        if (column >= places.size())
            return false;
    }
    return true;
}
