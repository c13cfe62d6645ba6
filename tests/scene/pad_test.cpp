/*
 * Checks the two sides of the aiming pad: turning a pointer position into board coordinates, and
 * painting the pad's square. Aim scales the offset from the pad's corner by 480 / size, and both
 * sides cut the pad's float position to whole pixels first. The picture is picked up from pad.tga
 * when a Pad is made, so tests that want one write the file before constructing the Pad; without a
 * usable file the square is grey.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>

#include "scene/pad.h"
#include "support/headless.h"

namespace {

class PadTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(640, 480, 32); }
    TempWorkDir dir;
};

// One pointer state and what aim must make of it. The result is true only with no button held and
// the pointer not past the right or bottom edge. Past either edge the coordinates are 0, 0, while
// left of or above the pad they are still scaled, as in (470 - 480) * 3 = -30.
struct AimCase {
    int mouseX, mouseY, buttons;
    int boardX, boardY;
    bool result;
};

// At 640 x 480 the game places the pad at (480, 240) with side 160: a scale of 3.
const AimCase aimCases[] = {
    {480, 240, 0, 0, 0, true},      // top-left corner, released
    {480, 240, 1, 0, 0, false},     // top-left corner, still held
    {560, 320, 0, 240, 240, true},  // centre of the pad is the board's centre
    {639, 399, 0, 477, 477, true},  {640, 400, 0, 480, 480, true},  // both edges are inclusive
    {600, 400, 0, 360, 480, true},  // the row under the pad still counts
    {600, 400, 2, 360, 480, false}, {600, 401, 0, 0, 0, false},  // below the pad
    {600, 401, 1, 0, 0, false},     {641, 300, 0, 0, 0, false},  // right of the pad
    {470, 300, 0, -30, 180, true},  // left of the pad: off the board, yet a release
    {470, 300, 1, -30, 180, false}, {500, 230, 0, 60, -30, true},  // above the pad
    {0, 0, 0, -1440, -720, true},
};

TEST_F(PadTest, AimMapsEveryPointerPositionOfTheTable)
{
    Pad pad(480, 240, 160);
    for (const AimCase& c : aimCases) {
        // No row expects 12345, so a coordinate that aim failed to write would show, even on rows
        // where it returns false.
        int bx = 12345, by = 12345;
        const bool result = pad.aim(PointerInput{c.mouseX, c.mouseY, c.buttons}, bx, by);
        SCOPED_TRACE(testing::Message()
                     << "pointer " << c.mouseX << "," << c.mouseY << " buttons " << c.buttons);
        EXPECT_EQ(bx, c.boardX);
        EXPECT_EQ(by, c.boardY);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(PadTest, AimTruncatesTowardZeroAfterMultiplying)
{
    // Size 150 gives the uneven scale 3.2. Multiplying first matters: 149 * 480 / 150 is 476,
    // whereas dividing first in integers would give 149 * 3 = 447.
    Pad pad(480, 240, 150);
    const AimCase cases[] = {
        {479, 240, 0, -3, 0, true},     // -480/150 = -3.2
        {481, 241, 0, 3, 3, true},      // 480/150 = 3.2
        {629, 389, 0, 476, 476, true},  // 476.8, not rounded up
    };
    for (const AimCase& c : cases) {
        int bx = 0, by = 0;
        EXPECT_EQ(pad.aim(PointerInput{c.mouseX, c.mouseY, c.buttons}, bx, by), c.result);
        EXPECT_EQ(bx, c.boardX) << c.mouseX;
        EXPECT_EQ(by, c.boardY) << c.mouseY;
    }
}

TEST_F(PadTest, AimComparesWithTheTruncatedPosition)
{
    Pad pad(0, 0, 160);
    // Cutting 480.9 to 480 leaves an offset of 160 and so 160 * 3 = 480; keeping the fraction
    // would give 159.1 * 3, which ends as 477.
    pad.x = 480.9f;
    pad.y = 240.9f;
    int bx = 0, by = 0;
    EXPECT_TRUE(pad.aim(PointerInput{640, 400, 0}, bx, by));
    EXPECT_EQ(bx, 480);
    EXPECT_EQ(by, 480);
}

TEST_F(PadTest, HolderAreaStartsAtTheLeftEdgeAndTheRowUnderThePad)
{
    // The area begins at x = 480 and y = 240 + 160 = 400 and has no right or lower limit, as 5000,
    // 5000 shows. Row 400 belongs to aim as well, whose bottom edge is inclusive.
    Pad pad(480, 240, 160);
    const struct {
        int mouseX, mouseY;
        bool inside;
    } cases[] = {
        {479, 450, false}, {480, 400, true},   {480, 399, false}, {600, 401, true},
        {639, 479, true},  {5000, 5000, true}, {560, 320, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad.inHolderArea(PointerInput{c.mouseX, c.mouseY, 1}), c.inside)
            << c.mouseX << "," << c.mouseY;
    }
}

TEST_F(PadTest, WithoutPictureAGreySquareIsDrawn)
{
    Pad pad(480, 240, 160);
    ASSERT_NE(pad.scaled.get(), nullptr);
    ASSERT_NE(pad.image.get(), nullptr);
    EXPECT_EQ(pad.image.get()->w, 160);
    EXPECT_EQ(pad.image.get()->h, 160);

    BITMAP* target = create_bitmap(640, 480);
    clear_to_color(target, makecol(0, 0, 0));
    pad.draw(target);
    const Rgb grey{128, 128, 128};
    const Rgb black{0, 0, 0};
    // Unlike aim's inclusive edges, the painted square ends at column 639 and row 399.
    EXPECT_EQ(colourAt(target, 480, 240), grey);
    EXPECT_EQ(colourAt(target, 639, 399), grey);
    EXPECT_EQ(colourAt(target, 479, 240), black);
    EXPECT_EQ(colourAt(target, 480, 239), black);
    EXPECT_EQ(colourAt(target, 560, 400), black);
    destroy_bitmap(target);
}

// A 4 x 2 picture of eight colours shows every pixel as a block of the stretched square.
BITMAP* writeCheckedPicture(const char* name, int w, int h)
{
    // The caller owns the returned bitmap. The colour formula stays within 0 to 255 only up to 5 x
    // 3 pixels.
    BITMAP* picture = create_bitmap(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            putpixel(picture, px, py, makecol(px * 60, py * 120, 200 - px * 10));
    EXPECT_EQ(save_bitmap(name, picture, nullptr), 0);
    return picture;
}

TEST_F(PadTest, DrawShowsThePictureStretchedAsStretchBlitWould)
{
    BITMAP* picture = writeCheckedPicture("pad.tga", 4, 2);
    Pad pad(20, 10, 50);
    ASSERT_NE(pad.image.get(), nullptr);
    ASSERT_NE(pad.scaled.get(), nullptr);
    EXPECT_EQ(pad.scaled.get()->w, 50);
    EXPECT_EQ(pad.scaled.get()->h, 50);

    BITMAP* drawn = create_bitmap(100, 80);
    BITMAP* expected = create_bitmap(100, 80);
    clear_to_color(drawn, makecol(1, 2, 3));
    clear_to_color(expected, makecol(1, 2, 3));
    pad.draw(drawn);
    stretch_blit(picture, expected, 0, 0, 4, 2, 20, 10, 50, 50);
    for (int py = 0; py < 80; ++py)
        for (int px = 0; px < 100; ++px)
            ASSERT_EQ(colourAt(drawn, px, py), colourAt(expected, px, py)) << px << "," << py;
    // Spot checks that the comparison is about the picture and not two empty images.
    EXPECT_EQ(colourAt(drawn, 20, 10), (Rgb{0, 0, 200}));
    // This is the square's last pixel (20 + 49, 10 + 49), taken from picture pixel (3, 1): 3 * 60
    // = 180, 1 * 120 = 120 and 200 - 30 = 170.
    EXPECT_EQ(colourAt(drawn, 69, 59), (Rgb{180, 120, 170}));
    destroy_bitmap(expected);
    destroy_bitmap(drawn);
    destroy_bitmap(picture);
}

TEST_F(PadTest, DrawIsAtTheTruncatedPosition)
{
    Pad pad(0, 0, 10);
    // Truncated to (12, 0), the square covers columns 12 to 21 and rows 0 to 9. Flooring -0.5 to
    // -1 would leave row 9 black.
    pad.x = 12.9f;
    pad.y = -0.5f;
    BITMAP* target = create_bitmap(40, 20);
    clear_to_color(target, makecol(0, 0, 0));
    pad.draw(target);
    EXPECT_EQ(colourAt(target, 12, 0), (Rgb{128, 128, 128}));
    EXPECT_EQ(colourAt(target, 11, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(target, 21, 9), (Rgb{128, 128, 128}));
    EXPECT_EQ(colourAt(target, 22, 9), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(target, 12, 10), (Rgb{0, 0, 0}));
    destroy_bitmap(target);
}

TEST_F(PadTest, UnreadablePictureFallsBackToTheGreySquare)
{
    dir.write("pad.tga", std::string("\x00\x01\x0a garbage that is no picture \xff\xff", 36));
    Pad pad(480, 240, 160);
    ASSERT_NE(pad.scaled.get(), nullptr);
    EXPECT_EQ(pad.image.get()->w, 160);
    EXPECT_EQ(colourAt(pad.scaled.get(), 80, 80), (Rgb{128, 128, 128}));
}

TEST_F(PadTest, PictureOfOddSizeIsStretchedToTheSquare)
{
    // The last size shrinks one direction while enlarging the other (401 x 2 to 33 x 33). One flat
    // colour makes the corners predictable however the pixels are sampled.
    for (const auto& size : {std::pair<int, int>{1, 1}, {3, 7}, {401, 2}}) {
        BITMAP* picture = create_bitmap(size.first, size.second);
        clear_to_color(picture, makecol(10, 200, 30));
        ASSERT_EQ(save_bitmap("pad.tga", picture, nullptr), 0);
        destroy_bitmap(picture);
        Pad pad(0, 0, 33);
        ASSERT_NE(pad.scaled.get(), nullptr);
        EXPECT_EQ(colourAt(pad.scaled.get(), 0, 0), (Rgb{10, 200, 30}));
        EXPECT_EQ(colourAt(pad.scaled.get(), 32, 32), (Rgb{10, 200, 30}));
    }
}

TEST_F(PadTest, UpdateChangesNothing)
{
    Pad pad(480, 240, 160);
    pad.update();
    EXPECT_EQ(pad.x, 480.0f);
    EXPECT_EQ(pad.y, 240.0f);
    EXPECT_EQ(pad.size, 160);
}

}  // namespace
