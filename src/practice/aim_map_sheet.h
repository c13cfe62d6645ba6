#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loading/owned.h"
#include "practice/aim_map_layout.h"
#include "practice/aim_map_picture.h"
#include "practice/doubles_reading.h"
#include "practice/expected_score_grid.h"
#include "practice/scatter_estimate.h"
#include "result/result.h"

// What the sheet shows: the game's map and, when asked for, the regulation board's beside it,
// both for one player's error.
struct AimMapSheetContent {
    const ExpectedScoreGrid* game = nullptr;
    const ExpectedScoreGrid* regulation = nullptr;  // null: the game's board alone
    ScatterEstimate estimate;
    const int* rims = nullptr;
    DoublesReading doubles;
    std::string title;   // whose darts and how many
    std::string footer;  // "Any key closes." in the window; may be empty
};

// The whole aim map as a player reads it, for `--aim-map` in the window and as a PNG: the
// heat map with the player's grouping and bias over the board, and beside it where to point
// and what it is worth, the grouping in millimetres, the colour scale with its numbers, the
// doubles' hit rates and the double to leave, and the regulation board's map and how it
// differs. Everything is laid out by AimMapLayout, so that nothing is drawn over anything.
//
// The maps are as large as leaves room for the rest: as high as the sheet where the strip
// beside takes everything, smaller where the font is large for the sheet.
class AimMapSheet {
public:
    // Fails when the sheet's bitmap could not be made.
    static Result<std::unique_ptr<AimMapSheet>> make(int width, int height, bool regulation);

    BITMAP* bitmap() const { return sheet.get(); }
    // Where the last render put things.
    const AimMapLayout& layout() const { return places; }

    // The maps' grids may be of any size (the board's, say); each map pixel shows the cell
    // under it. Fails when the maps could not be made; done with a note when a part did not
    // fit and was left out.
    Status render(const AimMapSheetContent& content);
    // Every box drawn in by the last render: the maps, their labels, each line of text, the
    // scale's bar and its numbers, each double's entry.
    const std::vector<LayoutBox>& regions() const { return drawn; }

    // `text` cut into lines no wider than `width` pixels in the game's small font, at spaces.
    static std::vector<std::string> wrap(const std::string& text, int width);

private:
    AimMapSheet(int width, int height, bool regulation);

    struct Line {
        std::string text;
        int colour = 0;
    };
    struct Block {
        std::vector<Line> said;     // before wrapping
        std::vector<Line> saidAfter;
        std::vector<Line> lines;
        bool scale = false;    // the colour scale under the lines
        bool doubles = false;  // the doubles' table under the lines
        std::vector<Line> trailer;  // lines under the scale or the table
    };

    static void add(Block& block, const std::string& text, int colour, bool trailer = false);
    static void wrapTo(Block& block, int width);
    std::vector<Block> blocksOf(const AimMapSheetContent& content) const;
    int heightOf(const Block& block, int width) const;
    int heightOfWrapped(const Block& block, int width) const;
    void draw(const Block& block, const LayoutBox& box, const AimMapSheetContent& content);
    int drawLines(const std::vector<Line>& lines, int x, int y);
    int drawScale(int x, int y, int w);
    int drawDoubles(int x, int y, int w, const AimMapSheetContent& content);
    void drawLabel(const LayoutBox& box, const char* text);

    int width = 0;
    int height = 0;
    bool regulationShown = false;
    AimMapLayout places;
    BitmapPtr sheet;
    std::unique_ptr<AimMapPicture> gameMap;
    std::unique_ptr<AimMapPicture> regulationMap;
    std::vector<LayoutBox> drawn;
    int lineH = 0;
};
