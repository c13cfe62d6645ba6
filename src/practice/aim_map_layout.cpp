#include "practice/aim_map_layout.h"

#include <algorithm>

namespace {

// The narrowest strip that still takes a line such as "Doubles, aimed at the middle".
const int MIN_STRIP = 156;

}  // namespace

AimMapLayout::AimMapLayout(int width, int height, bool regulation, int lineHeight)
{
    sheet = {0, 0, width, height};
    int side = std::min(height, width - MIN_STRIP);
    if (regulation) {
        const int strip = std::max(MIN_STRIP, width / 4);
        side = std::min((width - strip) / 2, height - lineHeight - GAP);
    }
    side = std::max(side, 0);
    gameMap = {0, 0, side, side};
    int stripLeft = side;
    int underTop = height;
    if (regulation) {
        regulationMap = {side, 0, side, side};
        gameLabel = {0, side + 2, side, lineHeight};
        regulationLabel = {side, side + 2, side, lineHeight};
        stripLeft = 2 * side;
        underTop = side + 2 + lineHeight + GAP;
    }
    columnWidth = width - stripLeft - 2 * MARGIN;
    columns.push_back({stripLeft + MARGIN, MARGIN, columnWidth, height - 2 * MARGIN});
    // Under the maps, as many columns of the strip's width as fit.
    for (int x = MARGIN; x + columnWidth <= stripLeft - MARGIN && underTop < height - MARGIN;
         x += columnWidth + 2 * MARGIN)
        columns.push_back({x, underTop, columnWidth, height - MARGIN - underTop});
}

bool AimMapLayout::flow(const std::vector<int>& heights, std::vector<LayoutBox>& placed) const
{
    placed.clear();
    size_t column = 0;
    int y = columns.empty() ? 0 : columns[0].y;
    for (int h : heights) {
        while (column < columns.size() && y + h > columns[column].y + columns[column].h) {
            ++column;
            if (column < columns.size())
                y = columns[column].y;
        }
        if (column >= columns.size() || h > columns[column].h)
            return false;
        placed.push_back({columns[column].x, y, columnWidth, h});
        y += h + GAP;
    }
    return true;
}
