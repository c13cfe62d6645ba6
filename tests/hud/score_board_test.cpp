#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "hud/score_board.h"
#include "settings/settings.h"
#include "support/headless.h"

namespace {

const Rgb NORMAL{40, 60, 200};
const Rgb HIGHLIGHT{230, 200, 20};
const Rgb BACKGROUND{5, 5, 5};
const Rgb EXTRA{0, 180, 0};  // strip columns beyond the ten glyphs

// Glyph d of the test strip has its own colour, so the drawn digit can be read back.
Rgb digitColour(int d)
{
    // Red runs from 20 for 0 to 200 for 9, so it stays within a colour byte and no two digits look
    // alike.
    return Rgb{20 + d * 20, 100, 30};
}

int colour(const Rgb& c)
{
    return makecol(c.r, c.g, c.b);
}

void savePicture(const char* name, BITMAP* picture)
{
    // save_bitmap picks the format from the file extension. ASSERT_EQ needs a function that
    // returns void, and a failure leaves only this function.
    ASSERT_EQ(save_bitmap(name, picture, nullptr), 0) << name;
}

void saveFilled(const char* name, int w, int h, const Rgb& c)
{
    BITMAP* picture = create_bitmap(w, h);
    clear_to_color(picture, colour(c));
    savePicture(name, picture);
    destroy_bitmap(picture);
}

// Ten glyphs of width g (plus any spare columns), each a solid block in its own colour
// except for its bottom row, which is left in the mask colour.
void saveDigits(int width, int height)
{
    BITMAP* strip = create_bitmap(width, height);
    clear_to_color(strip, colour(EXTRA));
    // Integer division leaves the spare columns at the right: width 75 gives g = 7 and five
    // columns that keep the EXTRA colour.
    const int g = width / 10;
    for (int d = 0; d < 10; ++d) {
        // rectfill includes both corners, hence the - 1 on the right and bottom edges.
        rectfill(strip, d * g, 0, d * g + g - 1, height - 1, colour(digitColour(d)));
        // Magenta is the colour Allegro's masked drawing skips at this depth, so the background
        // must show through in this row.
        hline(strip, d * g, height - 1, d * g + g - 1, makecol(255, 0, 255));
    }
    savePicture("numbers.tga", strip);
    destroy_bitmap(strip);
}

class ScoreBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        settings.maxPoints = 501;
        settings.doubleIn = 0;
        settings.doubleOut = 0;
        target = create_bitmap(700, 200);
        clear_to_color(target, colour(BACKGROUND));
    }
    void TearDown() override
    {
        destroy_bitmap(target);
    }

    // A 160 x 120 board (hw 80, ch 30) and a 70-wide strip of 7-wide glyphs.
    void saveStandardPictures(int normalWidth = 160, int stripWidth = 70)
    {
        saveFilled("score1.tga", normalWidth, 120, NORMAL);
        saveFilled("score2.tga", normalWidth, 120, HIGHLIGHT);
        saveDigits(stripWidth, 12);
    }

    Rgb at(int px, int py) const { return colourAt(target, px, py); }

    // The three digits of a number drawn with 7-wide glyphs at (px, py).
    void expectDigits(int px, int py, int d1, int d2, int d3)
    {
        const int digits[3] = {d1, d2, d3};
        for (int i = 0; i < 3; ++i) {
            // A glyph is 7 wide and followed by a gap of 1, so digits start 8 apart.
            const int left = px + i * 8;
            SCOPED_TRACE(testing::Message() << "glyph " << i << " at " << left << "," << py);
            EXPECT_EQ(at(left, py), digitColour(digits[i]));
            // The opposite corner of the visible part: the last column, and row 10 of a glyph 12
            // high whose row 11 is masked.
            EXPECT_EQ(at(left + 6, py + 10), digitColour(digits[i]));
        }
    }

    TempWorkDir dir;
    // What the boards are made to show.
    Settings settings;
    BITMAP* target = nullptr;
};

TEST_F(ScoreBoardTest, LoadsAllThreePictures)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    EXPECT_TRUE(board.complete());
    ASSERT_NE(board.normalImage.get(), nullptr);
    EXPECT_EQ(board.normalImage.get()->w, 160);
    EXPECT_EQ(board.digitImage.get()->w, 70);
}

TEST_F(ScoreBoardTest, AnyMissingPictureLeavesItIncomplete)
{
    const char* names[] = {"score1.tga", "score2.tga", "numbers.tga"};
    for (const char* missing : names) {
        // Saved anew in each round, which brings back the picture removed in the round before.
        saveStandardPictures();
        std::remove(missing);
        ScoreBoard board(480, 0, settings);
        EXPECT_FALSE(board.complete()) << missing;
    }
}

TEST_F(ScoreBoardTest, PlayerToThrowIsHighlighted)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    const struct {
        int player;
        Rgb left, right;
    } cases[] = {{0, HIGHLIGHT, NORMAL}, {1, NORMAL, HIGHLIGHT}};
    for (const auto& c : cases) {
        board.drawState(target, c.player, 501, 501, 0, 0);
        SCOPED_TRACE(c.player);
        EXPECT_EQ(at(480, 0), c.left);
        // Each half is 80 x 30, so 559 and 29 are the last column and row of the left one.
        EXPECT_EQ(at(559, 29), c.left);
        EXPECT_EQ(at(560, 0), c.right);
        EXPECT_EQ(at(639, 29), c.right);
        EXPECT_EQ(at(480, 30), NORMAL);  // row 1 is never highlighted
    }
    EXPECT_EQ(at(479, 0), BACKGROUND);
    EXPECT_EQ(at(640, 0), BACKGROUND);
    EXPECT_EQ(at(480, 120), BACKGROUND);
}

TEST_F(ScoreBoardTest, NumbersStandAtTheirCornersWithGlyphsOnePixelApart)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    // The scores go to the outer cells and the last two arguments to the inner ones: from left to
    // right 7, 60, 180, 321.
    board.drawState(target, 0, 7, 321, 60, 180);
    // Numbers start 6 right of their cell and 4 below the top of their row: 480 + 6 and 30 + 4.
    // Cells are 40 wide, so the next ones stand at 526, 566 and 606.
    expectDigits(486, 34, 0, 0, 7);
    expectDigits(526, 34, 0, 6, 0);
    expectDigits(566, 34, 1, 8, 0);
    expectDigits(606, 34, 3, 2, 1);
    // The gaps between glyphs, the rows around them and the masked bottom row show the
    // number row.
    EXPECT_EQ(at(493, 34), NORMAL);
    EXPECT_EQ(at(501, 34), NORMAL);
    EXPECT_EQ(at(509, 34), NORMAL);
    EXPECT_EQ(at(485, 34), NORMAL);
    EXPECT_EQ(at(486, 33), NORMAL);
    // 34 + 11 is the masked bottom row; the row above it is the last one to show the digit.
    EXPECT_EQ(at(486, 45), NORMAL);
    EXPECT_EQ(at(486, 44), digitColour(0));
}

TEST_F(ScoreBoardTest, GameTypeFollowsTheStartingScore)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    const struct {
        int maxPoints;
        int highlighted;
    } cases[] = {{301, 0}, {501, 1}, {701, 2}, {901, 3}, {401, 0}, {1001, 0}, {-501, 0}};
    for (const auto& c : cases) {
        settings.maxPoints = c.maxPoints;
        board.show(settings);
        board.drawState(target, 0, 0, 0, 0, 0);
        for (int k = 0; k < 4; ++k) {
            const Rgb expected = k == c.highlighted ? HIGHLIGHT : NORMAL;
            SCOPED_TRACE(testing::Message() << "maxPoints " << c.maxPoints << " cell " << k);
            EXPECT_EQ(at(480 + k * 40, 60), expected);
            EXPECT_EQ(at(480 + k * 40 + 39, 89), expected);
        }
    }
}

TEST_F(ScoreBoardTest, DoubleRulesAreHighlightedOnlyWhenExactlyOne)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    const struct {
        int doubleIn, doubleOut;
        Rgb left, right;
    } cases[] = {
        {1, 0, HIGHLIGHT, NORMAL},  {0, 1, NORMAL, HIGHLIGHT}, {2, 1, NORMAL, HIGHLIGHT},
        {1, -1, HIGHLIGHT, NORMAL}, {0, 0, NORMAL, NORMAL},
    };
    for (const auto& c : cases) {
        settings.doubleIn = c.doubleIn;
        settings.doubleOut = c.doubleOut;
        board.show(settings);
        board.drawState(target, 0, 0, 0, 0, 0);
        SCOPED_TRACE(testing::Message() << c.doubleIn << "/" << c.doubleOut);
        EXPECT_EQ(at(480, 90), c.left);
        EXPECT_EQ(at(559, 119), c.left);
        EXPECT_EQ(at(560, 90), c.right);
        EXPECT_EQ(at(639, 119), c.right);
    }
}

// The board keeps its own copy: the value it was given is what it draws, whatever becomes
// of the original, until show gives it another.
TEST_F(ScoreBoardTest, DrawsTheSettingsItWasGivenUntilShownOthers)
{
    saveStandardPictures();
    Settings given;
    given.maxPoints = 701;
    given.doubleIn = 1;
    given.doubleOut = 0;
    ScoreBoard board(480, 0, given);
    given.maxPoints = 301;
    given.doubleIn = 0;
    given.doubleOut = 1;
    EXPECT_EQ(board.shownSettings().maxPoints, 701);

    const struct {
        bool shown;
        Rgb cell701, cell301, doubleIn, doubleOut;
    } steps[] = {{false, HIGHLIGHT, NORMAL, HIGHLIGHT, NORMAL},
                 {true, NORMAL, HIGHLIGHT, NORMAL, HIGHLIGHT}};
    for (const auto& s : steps) {
        if (s.shown)
            board.show(given);
        board.drawState(target, 0, 0, 0, 0, 0);
        SCOPED_TRACE(s.shown ? "after show" : "as made");
        EXPECT_EQ(at(480 + 2 * 40 + 5, 65), s.cell701);
        EXPECT_EQ(at(480 + 5, 65), s.cell301);
        EXPECT_EQ(at(485, 95), s.doubleIn);
        EXPECT_EQ(at(565, 95), s.doubleOut);
    }
}

TEST_F(ScoreBoardTest, EvenWidthOverOneHundredSixtyLeavesTwoColumnsOfRowTwoUndrawn)
{
    saveStandardPictures(162);
    ScoreBoard board(480, 0, settings);
    ASSERT_TRUE(board.complete());
    settings.maxPoints = 701;
    board.show(settings);
    board.drawState(target, 1, 0, 0, 0, 0);
    // hw 81: cells at 0, 40, 81 and 121, 40 wide each.
    EXPECT_EQ(at(480 + 79, 70), NORMAL);
    EXPECT_EQ(at(480 + 80, 70), BACKGROUND);
    EXPECT_EQ(at(480 + 81, 70), HIGHLIGHT);
    EXPECT_EQ(at(480 + 120, 70), HIGHLIGHT);
    EXPECT_EQ(at(480 + 121, 70), NORMAL);
    EXPECT_EQ(at(480 + 160, 70), NORMAL);
    EXPECT_EQ(at(480 + 161, 70), BACKGROUND);
    // Rows 0, 1 and 3 reach all 162 columns.
    EXPECT_EQ(at(480 + 80, 10), NORMAL);
    EXPECT_EQ(at(480 + 81, 10), HIGHLIGHT);
    EXPECT_EQ(at(480 + 161, 10), HIGHLIGHT);
    EXPECT_EQ(at(480 + 161, 40), NORMAL);
    EXPECT_EQ(at(480 + 161, 100), NORMAL);
    // The numbers move with hw: the second one stands at 40 + 6.
    expectDigits(480 + 46, 34, 0, 0, 0);
    expectDigits(480 + 87, 34, 0, 0, 0);
    expectDigits(480 + 127, 34, 0, 0, 0);
}

TEST_F(ScoreBoardTest, OddWidthNeverDrawsItsLastColumn)
{
    saveStandardPictures(161);
    // 161 / 2 = 80, so the two halves cover 160 columns and column 160 is left over in every row.
    ScoreBoard board(480, 0, settings);
    ASSERT_TRUE(board.complete());
    board.drawState(target, 1, 0, 0, 0, 0);
    for (int row : {10, 40, 70, 100}) {
        EXPECT_EQ(at(480 + 159, row), row < 30 ? HIGHLIGHT : NORMAL) << row;
        EXPECT_EQ(at(480 + 160, row), BACKGROUND) << row;
    }
}

TEST_F(ScoreBoardTest, PositionIsTruncated)
{
    saveStandardPictures();
    ScoreBoard board(0, 0, settings);
    board.x = 12.9f;
    // Truncation gives 0 where rounding down would give -1. That would move the board up by one
    // and leave row 119 below without a picture.
    board.y = -0.5f;
    board.drawState(target, 0, 0, 0, 0, 0);
    EXPECT_EQ(at(11, 0), BACKGROUND);
    // 12.9 becomes 12; rounding to 13 would leave this column in the background colour.
    EXPECT_EQ(at(12, 0), HIGHLIGHT);
    EXPECT_EQ(at(12, 119), NORMAL);
    EXPECT_EQ(at(12, 120), BACKGROUND);
    expectDigits(18, 34, 0, 0, 0);
}

TEST_F(ScoreBoardTest, DrawNumberShowsLargeNumbersAsNineHundredNinetyNine)
{
    saveStandardPictures(160, 75);  // five spare columns after the glyph of 9
    ScoreBoard board(0, 0, settings);
    const struct {
        int n, d1, d2, d3;
    } cases[] = {
        {0, 0, 0, 0},    {9, 0, 0, 9},    {42, 0, 4, 2},         {999, 9, 9, 9},
        {1000, 9, 9, 9}, {1701, 9, 9, 9}, {2147483647, 9, 9, 9},
    };
    for (const auto& c : cases) {
        clear_to_color(target, colour(BACKGROUND));
        board.drawNumber(target, c.n, 100, 50);
        SCOPED_TRACE(c.n);
        expectDigits(100, 50, c.d1, c.d2, c.d3);
        // Nothing beyond the third glyph: no spare strip columns, no fourth digit.
        EXPECT_EQ(at(123, 50), BACKGROUND);
        EXPECT_EQ(at(99, 50), BACKGROUND);
        EXPECT_EQ(at(107, 50), BACKGROUND);
    }
}

// A score below zero (Bob's 27 ends there) reads as one: a minus in the first glyph's
// place, a bar across its middle in the strip's ink, then two digits; past -99 as -99.
TEST_F(ScoreBoardTest, DrawNumberShowsANegativeNumberWithAMinus)
{
    saveStandardPictures(160, 70);
    ScoreBoard board(0, 0, settings);
    // The test strip's glyphs are solid blocks of as many pixels each: the first, 0's,
    // counts as its commonest ink.
    const Rgb ink = digitColour(0);
    const struct {
        int n, d2, d3;
    } cases[] = {
        {-1, 0, 1}, {-11, 1, 1}, {-39, 3, 9}, {-99, 9, 9}, {-100, 9, 9}, {-2147483647, 9, 9},
    };
    for (const auto& c : cases) {
        clear_to_color(target, colour(BACKGROUND));
        board.drawNumber(target, c.n, 100, 50);
        SCOPED_TRACE(c.n);
        // The bar: one row (12 / 7) at the strip's middle, short of the glyph's sides.
        for (int px = 101; px <= 105; ++px)
            EXPECT_EQ(at(px, 55), ink) << px;
        EXPECT_EQ(at(100, 55), BACKGROUND);
        EXPECT_EQ(at(106, 55), BACKGROUND);
        EXPECT_EQ(at(103, 54), BACKGROUND);
        EXPECT_EQ(at(103, 56), BACKGROUND);
        EXPECT_EQ(at(103, 50), BACKGROUND);
        for (int i = 1; i < 3; ++i) {
            const int left = 100 + i * 8;
            const int d = i == 1 ? c.d2 : c.d3;
            EXPECT_EQ(at(left, 50), digitColour(d)) << "glyph " << i;
            EXPECT_EQ(at(left + 6, 60), digitColour(d)) << "glyph " << i;
        }
        EXPECT_EQ(at(123, 50), BACKGROUND);
    }
}

// A window with no number to show stays as its picture: nothing at all is drawn.
TEST_F(ScoreBoardTest, NoNumberDrawsNothing)
{
    saveStandardPictures();
    ScoreBoard board(0, 0, settings);
    board.drawNumber(target, ScoreBoard::NO_NUMBER, 100, 50);
    for (int py = 40; py < 70; ++py)
        for (int px = 90; px < 130; ++px)
            ASSERT_EQ(at(px, py), BACKGROUND) << px << "," << py;
}

TEST_F(ScoreBoardTest, StripWidthNotAMultipleOfTenUsesOnlyTheTenGlyphs)
{
    // 79 / 10 = 7, which leaves nine spare columns after the glyph of 9.
    saveStandardPictures(160, 79);
    ScoreBoard board(0, 0, settings);
    ASSERT_TRUE(board.complete());
    board.drawNumber(target, 999, 10, 10);
    expectDigits(10, 10, 9, 9, 9);
    // The glyphs cover columns 10 to 32; the sweep takes in the space on both sides.
    for (int px = 0; px < 40; ++px)
        EXPECT_FALSE(at(px, 10) == EXTRA) << px;
}

TEST_F(ScoreBoardTest, OddPicturesMakeItIncompleteAndDrawNothing)
{
    const struct {
        // The highlight must match the normal picture in both width and height, and the strip
        // needs at least ten columns, as 9 / 10 gives glyphs of width 0.
        int normalW, normalH, highlightW, highlightH, stripW;
        const char* what;
    } cases[] = {
        {160, 120, 161, 120, 70, "highlight wider"},
        {160, 120, 160, 119, 70, "highlight shorter"},
        {160, 120, 80, 60, 70, "highlight half size"},
        {160, 120, 160, 120, 9, "strip too narrow for ten glyphs"},
        {160, 120, 160, 120, 1, "strip of one column"},
    };
    for (const auto& c : cases) {
        saveFilled("score1.tga", c.normalW, c.normalH, NORMAL);
        saveFilled("score2.tga", c.highlightW, c.highlightH, HIGHLIGHT);
        saveFilled("numbers.tga", c.stripW, 12, digitColour(3));
        ScoreBoard board(0, 0, settings);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(board.complete());
        clear_to_color(target, colour(BACKGROUND));
        board.drawState(target, 0, 123, 456, 7, 89);
        // A strip too narrow for a glyph draws nothing even when asked directly.
        if (c.stripW < 10)
            board.drawNumber(target, 333, 0, 0);
        EXPECT_EQ(at(0, 0), BACKGROUND);
        EXPECT_EQ(at(100, 100), BACKGROUND);
        // Where the first number of a 160 x 120 board at the origin would start: 0 + 6, 30 + 4.
        EXPECT_EQ(at(6, 34), BACKGROUND);
    }
}

TEST_F(ScoreBoardTest, TinyPicturesDrawWithoutCrashing)
{
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {2, 4}, {3, 3}, {7, 9}};
    for (const auto& s : sizes) {
        saveFilled("score1.tga", s.w, s.h, NORMAL);
        saveFilled("score2.tga", s.w, s.h, HIGHLIGHT);
        // Ten glyphs of one pixel, the narrowest strip accepted. Its single row is the masked one,
        // so the digits leave no mark.
        saveDigits(10, 1);
        ScoreBoard board(0, 0, settings);
        ASSERT_TRUE(board.complete());
        clear_to_color(target, colour(BACKGROUND));
        board.drawState(target, 0, 501, 501, 60, 180);
        // The cells never reach past the picture's own width.
        EXPECT_EQ(at(s.w, 0), BACKGROUND) << s.w << "x" << s.h;
    }
}

TEST_F(ScoreBoardTest, UnreadablePictureFilesLeaveItIncomplete)
{
    // The length is given because the text contains zero bytes, and without it the string would
    // end at the first.
    const std::string garbage("\x00\x01\x09\x00\x00\xff\xff\x10 no picture here \x01\x02", 28);
    for (const char* broken : {"score1.tga", "score2.tga", "numbers.tga"}) {
        saveStandardPictures();
        dir.write(broken, garbage);
        ScoreBoard board(480, 0, settings);
        EXPECT_FALSE(board.complete()) << broken;
        board.drawState(target, 0, 1, 2, 3, 4);
        EXPECT_EQ(at(480, 0), BACKGROUND) << broken;
    }
}

TEST_F(ScoreBoardTest, DrawLeavesTheTargetUnchanged)
{
    saveStandardPictures();
    // Held as an Object, so the calls go through the general interface. Here draw() and update()
    // leave the bitmap alone; the board appears only through drawState().
    std::unique_ptr<Object> board = std::make_unique<ScoreBoard>(480, 0, settings);
    BITMAP* before = create_bitmap(700, 200);
    // A copy of every pixel, as the comparison below covers the whole bitmap and not just the
    // board's area.
    blit(target, before, 0, 0, 0, 0, 700, 200);
    board->draw(target);
    board->update();
    for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 700; ++px)
            ASSERT_EQ(at(px, py), colourAt(before, px, py)) << px << "," << py;
    destroy_bitmap(before);
}

}  // namespace

namespace {

// Another game's display: the players and the numbers as X01's, its name where X01 shows
// the starting scores, and nothing of the double rules' row, which stays free.
TEST_F(ScoreBoardTest, AnotherGameShowsItsNameInPlaceOfTheStartingScoresAndDoubleRules)
{
    saveStandardPictures();
    ScoreBoard board(480, 0, settings);
    board.drawScores(target, 1, 7, 180, 20, 60);
    board.drawGameName(target, "CRICKET", font);
    EXPECT_EQ(at(485, 5), NORMAL) << "player 1's cell";
    EXPECT_EQ(at(565, 5), HIGHLIGHT) << "player 2's cell, to throw";
    expectDigits(486, 34, 0, 0, 7);
    expectDigits(606, 34, 1, 8, 0);
    int lit = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 480; x < 640; ++x) {
            EXPECT_NE(at(x, y), HIGHLIGHT) << "no game type highlighted at " << x << "," << y;
            lit += at(x, y) == (Rgb{255, 255, 255}) ? 1 : 0;
        }
    EXPECT_GT(lit, 20) << "the name is written in the band";
    for (int y = 90; y < 120; ++y)
        for (int x = 480; x < 640; x += 7)
            EXPECT_EQ(at(x, y), BACKGROUND) << "the double rules' row is left free";
    EXPECT_EQ(board.shownHeight(false), 90);
    EXPECT_EQ(board.shownHeight(true), 120);
}

}  // namespace
