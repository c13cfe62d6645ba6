#pragma once

#include <vector>

// A rectangle of the aim map's sheet, in pixels.
struct LayoutBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool overlaps(const LayoutBox& other) const
    {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h &&
               other.y < y + h;
    }
    bool within(const LayoutBox& outer) const
    {
        return x >= outer.x && y >= outer.y && x + w <= outer.x + outer.w &&
               y + h <= outer.y + outer.h;
    }
};

// Where the parts of the aim map's sheet go. The game's map is a square as high as the sheet
// on its left, so that it lies exactly over the board in the window; with the regulation map
// the two squares stand side by side at the top, each with its label under it. The texts,
// the scale and the doubles then fill columns of one width: down the strip on the right, and
// under the maps when the maps leave room there.
class AimMapLayout {
public:
    AimMapLayout(int width, int height, bool regulation, int lineHeight);

    LayoutBox sheet;
    LayoutBox gameMap;
    LayoutBox gameLabel;        // empty without the regulation map
    LayoutBox regulationMap;    // empty without it
    LayoutBox regulationLabel;  // empty without it
    int columnWidth = 0;

    // Places blocks of these heights in their order, each whole in one column, a gap between
    // them; false when one does not fit, and then `placed` holds those that did.
    bool flow(const std::vector<int>& heights, std::vector<LayoutBox>& placed) const;

    // Room kept free round the columns.
    static const int MARGIN = 8;
    static const int GAP = 6;

private:
    std::vector<LayoutBox> columns;
};
