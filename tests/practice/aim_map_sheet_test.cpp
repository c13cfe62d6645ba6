/*
 * Draws aim map sheets and checks their layout from the boxes that the drawing records for its
 * parts: each must lie within the sheet and overlap no other. A planted grid and error go into the
 * content, render draws it, and the regions are read afterwards. The parameterised tests repeat
 * this over window sizes and two fonts, as text widths decide what fits. The rest cover line
 * wrapping and what is said when a sheet fails or leaves something out.
 */
#include "practice/aim_map_sheet.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loading/fonts.h"
#include "support/headless.h"
#include "support/text_mask.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};

// A map with its best aim near the treble 20, as a real one of a fair player has.
ExpectedScoreGrid peakedGrid(int side)
{
    ExpectedScoreGrid grid;
    grid.resize(side, side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const float x = grid.cellX(column);
            const float y = grid.cellY(row) + 0.5f;
            // The peak of 20 is at (0, -0.5) and the value falls with the squared distance: the
            // board's centre gets 20 - 30 * 0.25 = 12.5.
            grid.at(column, row) = 20.0f - 30.0f * (x * x + y * y);
        }
    // The best point is set by hand and not searched for. It agrees with the formula: 0.02 from
    // the peak gives 20 - 30 * 0.0004, about 19.99.
    grid.bestX = 0.0f;
    grid.bestY = -0.52f;
    grid.bestValue = 19.99f;
    grid.t20Value = 19.9f;
    return grid;
}

// The steps of 7, 5 and 3 repeat together only after 105 darts, so no two of the 40 coincide and
// the error has a spread in both directions.
ScatterEstimate someError()
{
    std::vector<PracticeDart> darts;
    for (int i = 0; i < 40; ++i)
        darts.push_back({0.01f * (i % 7) - 0.03f, 0.013f * (i % 5) - 0.02f + 0.002f * (i % 3),
                         0.0f, 0.0f});
    return ScatterEstimate::fromDarts(darts.data(), 40);
}

struct Sheet {
    int width;
    int height;
    bool regulation;
};

// At each window size the game offers, with and without the regulation board, in the
// library's font and in the game's own.
class AimMapSheetTest : public ::testing::TestWithParam<std::tuple<Sheet, bool>> {
protected:
    void SetUp() override
    {
        // Comes before the fonts are loaded and measured, which need Allegro running.
        startHeadless(640, 480, 32);
        if (std::get<1>(GetParam())) {
            std::ifstream in(TARVELIN_FONT_FILE, std::ios::binary);
            // A skip in SetUp passes over the test body, but TearDown still runs.
            if (!in)
                GTEST_SKIP() << "the game's font is not built here";
            std::stringstream bytes;
            bytes << in.rdbuf();
            // loadFonts takes no path, so the font has to be in the work folder under this name
            // before the call.
            dir.write("font.dat", bytes.str());
            loadFonts();
            // Without this a failed load would go unnoticed, and the library's font would be
            // tested twice.
            ASSERT_NE(smallFont, font) << "the game's font was loaded";
        }
    }
    // Also runs for the parameters that loaded no font.
    void TearDown() override { freeFonts(); }

    TempWorkDir dir;
};

}  // namespace

TEST_P(AimMapSheetTest, EverythingIsShownAndNothingOverlaps)
{
    const Sheet s = std::get<0>(GetParam());
    Result<std::unique_ptr<AimMapSheet>> made = AimMapSheet::make(s.width, s.height, s.regulation);
    ASSERT_TRUE(made.ok()) << made.error();
    AimMapSheet& sheet = *made.value();
    const ExpectedScoreGrid game = peakedGrid(s.height);
    const ExpectedScoreGrid regulation = peakedGrid(s.height);
    AimMapSheetContent content;
    content.game = &game;
    // Null when the sheet was made without a regulation board, so the content agrees with what
    // make was told.
    content.regulation = s.regulation ? &regulation : nullptr;
    content.estimate = someError();
    content.rims = RIMS;
    content.doubles.bestLeave = Target{Ring::Double, 16};
    content.doubles.leaveChance = 0.41;
    // Doubles are counted from 1 to 20. The rates run from 0 to 0.2, and every fifth double has a
    // rate of exactly 0, so that case is drawn too.
    for (int d = 1; d <= 20; ++d)
        content.doubles.hitRate[d] = 0.05 * (d % 5);
    content.title = "Bartholomew Fitzgerald, 1234 practice darts";
    content.footer = "Any key closes.";
    const Status drawn = sheet.render(content);
    // Both checks are needed: a render that leaves parts out still returns ok and says so in the
    // error text.
    EXPECT_TRUE(drawn.ok()) << drawn.error();
    EXPECT_EQ("", drawn.error()) << "a part was left out";

    const std::vector<LayoutBox>& regions = sheet.regions();
    const LayoutBox whole{0, 0, s.width, s.height};
    // The maps, their labels, the scale's bar and five numbers, twenty doubles, and lines.
    const size_t parts = (s.regulation ? 4 : 1) + 1 + 5 + 20 + 12;
    // At least 39 parts with one map and 42 with two. A lower bound, as the number of text lines
    // may vary, but enough that a sheet with little on it cannot pass the overlap check below.
    EXPECT_GE(regions.size(), parts);
    for (size_t i = 0; i < regions.size(); ++i) {
        const LayoutBox& a = regions[i];
        EXPECT_TRUE(a.within(whole)) << "region " << i << " at " << a.x << "," << a.y << " "
                                     << a.w << "x" << a.h << " leaves the sheet";
        // Starting after i compares each pair once and no box with itself.
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const LayoutBox& b = regions[j];
            EXPECT_FALSE(a.overlaps(b)) << "regions " << i << " (" << a.x << "," << a.y << " "
                                        << a.w << "x" << a.h << ") and " << j << " (" << b.x
                                        << "," << b.y << " " << b.w << "x" << b.h << ")";
        }
    }
    // The maps stay large enough to read: alone, at least half the sheet's height; two side
    // by side, at least two fifths of it.
    EXPECT_GE(sheet.layout().gameMap.w, s.height * (s.regulation ? 2 : 1) / (s.regulation ? 5 : 2));
    // Equal widths keep the two boards at one scale, so they can be compared by eye.
    if (s.regulation) {
        EXPECT_EQ(sheet.layout().regulationMap.w, sheet.layout().gameMap.w);
    }
}

// The map alone, as it covers the board in the pause of a practice session, at the boards of
// the three window sizes: its numbers, caption and corner scale each stand clear.
TEST_P(AimMapSheetTest, ThePracticePicturesTextsStandClearOfEachOther)
{
    // Only the height is used here, so a size with and without the regulation board gives the same
    // picture.
    const int side = std::get<0>(GetParam()).height;
    AimMapPicture picture(side);
    const ExpectedScoreGrid grid = peakedGrid(side);
    AimMapMarks marks;
    const ScatterEstimate error = someError();
    // The marks hold a pointer, so the estimate has to outlive the render call.
    marks.grouping = &error;
    picture.render(grid, BoardRings::game(RIMS), "T20 practice\n1234 darts", marks);
    // An exact count, and fatal: with no regions recorded the loops below would pass without
    // checking anything.
    ASSERT_EQ(picture.regionCount(), 20 + 2 + 3) << "numbers, caption lines, bar and its numbers";
    const LayoutBox whole{0, 0, side, side};
    for (int i = 0; i < picture.regionCount(); ++i) {
        const LayoutBox& a = picture.regions()[i];
        EXPECT_TRUE(a.within(whole)) << "region " << i;
        for (int j = i + 1; j < picture.regionCount(); ++j)
            EXPECT_FALSE(a.overlaps(picture.regions()[j]))
                << "regions " << i << " (" << a.x << "," << a.y << " " << a.w << "x" << a.h
                << ") and " << j << " (" << picture.regions()[j].x << ","
                << picture.regions()[j].y << ")";
    }
}

// Six sheets by two fonts make twelve runs of each parameterised test.
INSTANTIATE_TEST_SUITE_P(
    Sizes, AimMapSheetTest,
    ::testing::Combine(::testing::Values(Sheet{640, 480, false}, Sheet{640, 480, true},
                                         Sheet{800, 600, false}, Sheet{800, 600, true},
                                         Sheet{1920, 1080, false}, Sheet{1920, 1080, true}),
                       ::testing::Bool()));

TEST(AimMapSheetWrapTest, LinesAreCutAtSpacesToTheWidth)
{
    startHeadless(640, 480, 32);
    const int m = text_length(font, "M");
    // The limit is 16 characters in a font of fixed width. "Aim 3 mm below" takes 14 and "and"
    // would make it 18, so it moves down; "and 1 mm right" also takes 14, and "of" would make it
    // 17.
    const std::vector<std::string> lines =
        AimMapSheet::wrap("Aim 3 mm below and 1 mm right of T19", 16 * m);
    const std::vector<std::string> expected = {"Aim 3 mm below", "and 1 mm right", "of T19"};
    EXPECT_EQ(lines, expected);
    // A word with no space to break at is cut at the width, here 8 characters, and its rest is
    // dropped, not carried to a second line.
    EXPECT_EQ(AimMapSheet::wrap("Unbreakablewordthatislong", 8 * m),
              std::vector<std::string>{"Unbreaka"});
}

// A sheet that cannot be made, or has nothing to show, fails saying why; one too small for
// everything is still drawn, with a note of what it left out.
TEST(AimMapSheetFailureTest, ASheetSaysWhyItFailedOrWhatItLeftOut)
{
    startHeadless(640, 480, 32);
    EXPECT_EQ(AimMapSheet::make(0, 480, false).error(),
              "an aim map needs a side of at least one pixel");
    EXPECT_EQ(AimMapPicture::make(-1).error(), "an aim map needs a side of at least one pixel");

    // One grid of 120 cells a side serves every sheet below, so here the grid is coarser than the
    // larger picture.
    const ExpectedScoreGrid grid = peakedGrid(120);
    AimMapSheetContent whole;
    whole.game = &grid;
    whole.estimate = someError();
    whole.rims = RIMS;
    // A copy that differs in the rims alone, so the refusal can only come from them.
    AimMapSheetContent noRims = whole;
    noRims.rims = nullptr;
    const struct {
        const char* what;
        int width, height;
        const AimMapSheetContent* content;
        bool ok;
        std::string said;
    } cases[] = {
        {"no rims", 640, 480, &noRims, false,
         "an aim map needs the expected scores and the board's rims"},
        {"too small", 160, 120, &whole, true,
         "the aim map leaves out what does not fit in 160 x 120"},
        {"room for all", 640, 480, &whole, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Making the sheet succeeds even at 160 x 120; what does not fit comes to light when it is
        // rendered.
        Result<std::unique_ptr<AimMapSheet>> sheet = AimMapSheet::make(c.width, c.height, false);
        ASSERT_TRUE(sheet.ok()) << sheet.error();
        const Status drawn = sheet.value()->render(*c.content);
        EXPECT_EQ(drawn.ok(), c.ok);
        // Compared on success too: an ok status with text means something was left out, and an
        // empty text that all of it was drawn.
        EXPECT_EQ(drawn.error(), c.said);
    }
}
