#pragma once

#include <functional>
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

// Where the parts of the aim map's sheet go. The game's map is a square at the top left, with
// the regulation map's square beside it when it is shown, each then with its label under it.
// The texts, the scale and the doubles fill two columns: down the strip right of the maps,
// then across under the maps where they leave room.
class AimMapLayout {
public:
    // Maps of `side` pixels, at most largestSide().
    AimMapLayout(int width, int height, bool regulation, int lineHeight, int side);
    // The largest maps that leave the narrowest strip beside them.
    static int largestSide(int width, int height, bool regulation, int lineHeight);

    LayoutBox sheet;
    LayoutBox gameMap;
    LayoutBox gameLabel;        // empty without the regulation map
    LayoutBox regulationMap;    // empty without it
    LayoutBox regulationLabel;  // empty without it
    // The columns the blocks fill, in order: the strip's first.
    const std::vector<LayoutBox>& columns() const { return places; }

    // Places `count` blocks, each whole in the first column with room left for it, under
    // the blocks already there with a gap between; a block's height may depend on the width
    // it gets. False when one does not fit anywhere, and then `placed` holds those before it.
    bool flow(int count, const std::function<int(int block, int width)>& heightOf,
              std::vector<LayoutBox>& placed) const;

    // Room kept free round the columns.
    static const int MARGIN = 8;
    static const int GAP = 6;

private:
    std::vector<LayoutBox> places;
};
