/*
 * Checks how a Dart moves, turns and is drawn with Allegro on memory bitmaps. Moving changes the
 * position and turns the dart by the vertical distance, at 256 steps to a full turn. Drawing uses
 * one sprite shared by all darts, which has to be loaded first and comes either from dart.tga or
 * from a built-in substitute. The drawing tests therefore write a picture if they need one, load
 * the sprite, draw, and then read single pixels back.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include "scene/dart.h"
#include "support/headless.h"

namespace {

class DartTest : public ::testing::Test {
protected:
    // The graphics setup has to come before any bitmap is created or colour made, since both
    // depend on the colour depth.
    void SetUp() override { startHeadless(640, 480, 32); }
    // The sprite outlives a single Dart, so it is freed here to keep one test's picture out of the
    // next.
    void TearDown() override { freeDartSprite(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it is there for
    // as long as the test's sprite.
    TempWorkDir dir;
};

struct SpinCase {
    float startY;
    int startAngle;
    int newY;
    int angle;
};

TEST_F(DartTest, SpinsByTheVerticalDistanceModuloAFullTurn)
{
    // The angle grows by the distance without its sign and wraps at 256: 250 + 10 = 260 gives 4,
    // and 1000 - 3 x 256 = 232.
    const SpinCase cases[] = {
        {0.0f, 0, 300, 44},     // 300 modulo 256
        {440.0f, 250, 430, 4},  // 260 modulo 256
        {440.0f, 250, 450, 4},  // down turns the same way as up
        {100.0f, 7, 100, 7},    // no vertical movement
        {0.0f, 0, 256, 0},     {0.0f, 255, 1, 0}, {0.0f, 0, -1000, 232},  // 1000 modulo 256
        {12.5f, 0, 15, 2},  // distance 2.5 truncates to 2
        {12.5f, 0, 10, 2},  // -2.5 truncates to -2
    };
    for (const SpinCase& c : cases) {
        Dart dart;
        // Set directly, because reaching the start with moveTo would already turn the dart.
        dart.y = c.startY;
        dart.angle = c.startAngle;
        dart.moveTo(77, c.newY);
        EXPECT_EQ(dart.angle, c.angle) << "from y " << c.startY << " to " << c.newY;
        EXPECT_EQ(dart.x, 77.0f);
        EXPECT_EQ(dart.y, static_cast<float>(c.newY));
    }
}

TEST_F(DartTest, UpAndBackDownAddsBothDistances)
{
    Dart dart;
    dart.moveTo(10, 300);
    const int before = dart.angle;
    // Ten up and ten down must add up to 20 instead of cancelling out.
    dart.moveTo(10, 290);
    dart.moveTo(10, 300);
    EXPECT_EQ(dart.angle, (before + 20) % 256);
}

TEST_F(DartTest, HorizontalMoveKeepsTheAngle)
{
    Dart dart;
    dart.y = 200.0f;
    dart.angle = 99;
    dart.moveTo(600, 200);
    EXPECT_EQ(dart.angle, 99);
    EXPECT_EQ(dart.x, 600.0f);
}

TEST_F(DartTest, SetHomeAloneDoesNotMoveAndResetGoesThereSpinning)
{
    Dart dart;
    dart.moveTo(50, 100);
    ASSERT_EQ(dart.angle, 100);
    dart.setHome(506, 440);
    EXPECT_EQ(dart.x, 50.0f);
    EXPECT_EQ(dart.y, 100.0f);
    EXPECT_EQ(dart.angle, 100);
    EXPECT_EQ(dart.homeX, 506);
    EXPECT_EQ(dart.homeY, 440);

    dart.reset();
    EXPECT_EQ(dart.x, 506.0f);
    EXPECT_EQ(dart.y, 440.0f);
    // Going home from y 100 to 440 adds 340, and 440 modulo 256 is 184.
    EXPECT_EQ(dart.angle, (100 + 340) % 256);
}

TEST_F(DartTest, NewDartRestsAtTheOriginUnturned)
{
    Dart dart;
    EXPECT_EQ(dart.x, 0.0f);
    EXPECT_EQ(dart.y, 0.0f);
    EXPECT_EQ(dart.angle, 0);
    // An update of a dart that was never moved must leave it in place.
    dart.update();
    EXPECT_EQ(dart.x, 0.0f);
    EXPECT_EQ(dart.angle, 0);
}

TEST_F(DartTest, WithoutPictureTheSpriteIsACyanCrossOnMaskColour)
{
    ASSERT_TRUE(loadDartSprite().ok());
    ASSERT_NE(dartSprite.get(), nullptr);
    EXPECT_EQ(dartSprite.get()->w, 16);
    EXPECT_EQ(dartSprite.get()->h, 16);
    const Rgb cyan{0, 255, 255};
    const Rgb magenta{255, 0, 255};
    // Walks both diagonals at once, which together make up the cross.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(colourAt(dartSprite.get(), i, i), cyan) << i;
        EXPECT_EQ(colourAt(dartSprite.get(), i, 15 - i), cyan) << i;
    }
    EXPECT_EQ(colourAt(dartSprite.get(), 1, 0), magenta);
    EXPECT_EQ(colourAt(dartSprite.get(), 8, 2), magenta);
    EXPECT_EQ(colourAt(dartSprite.get(), 0, 8), magenta);
}

TEST_F(DartTest, SubstituteIsDrawnWithItsCentrePixelAtThePosition)
{
    ASSERT_TRUE(loadDartSprite().ok());
    BITMAP* target = create_bitmap(200, 200);
    // A new bitmap's contents are undefined, so it is cleared before pixels are compared with
    // black.
    clear_to_color(target, makecol(0, 0, 0));
    Dart dart;
    // The fraction .7 tells truncation from rounding: the dart has to land at x 100, not 101.
    dart.x = 100.7f;
    dart.y = 60.2f;
    dart.draw(target);

    const Rgb cyan{0, 255, 255};
    const Rgb black{0, 0, 0};
    // Sprite pixel (8, 8) sits at (100, 60), so the corners land 8 up-left and 7 down-right.
    EXPECT_EQ(colourAt(target, 100, 60), cyan);
    EXPECT_EQ(colourAt(target, 92, 52), cyan);
    EXPECT_EQ(colourAt(target, 107, 67), cyan);
    EXPECT_EQ(colourAt(target, 107, 52), cyan);
    EXPECT_EQ(colourAt(target, 92, 67), cyan);
    // Mask-coloured pixels leave the target as it was.
    EXPECT_EQ(colourAt(target, 101, 60), black);
    EXPECT_EQ(colourAt(target, 100, 52), black);
    EXPECT_EQ(colourAt(target, 91, 51), black);
    EXPECT_EQ(colourAt(target, 108, 68), black);
    destroy_bitmap(target);
}

TEST_F(DartTest, QuarterTurnRotatesTheCrossAboutItsCentre)
{
    // One arm only, so a rotation shows: a horizontal bar through the pivot row.
    BITMAP* picture = create_bitmap(16, 16);
    clear_to_color(picture, makecol(255, 0, 255));
    hline(picture, 0, 8, 15, makecol(255, 255, 0));
    // The picture must be on disk before loadDartSprite runs, or the substitute cross would be
    // drawn instead.
    ASSERT_EQ(save_bitmap("dart.tga", picture, nullptr), 0);
    destroy_bitmap(picture);
    ASSERT_TRUE(loadDartSprite().ok());

    BITMAP* target = create_bitmap(100, 100);
    clear_to_color(target, makecol(0, 0, 0));
    Dart dart;
    dart.x = 50.0f;
    dart.y = 50.0f;
    dart.angle = 64;  // a quarter turn
    dart.draw(target);
    const Rgb yellow{255, 255, 0};
    const Rgb black{0, 0, 0};
    // The library pivots about the pivot pixel's top-left corner, so the row of pixels
    // below that corner turns into the column left of it.
    EXPECT_EQ(colourAt(target, 49, 42), yellow);
    EXPECT_EQ(colourAt(target, 49, 57), yellow);
    EXPECT_EQ(colourAt(target, 50, 44), black);
    // These two pixels lie on the bar's row before the turn, so black here shows that it no longer
    // lies flat.
    EXPECT_EQ(colourAt(target, 44, 50), black);
    EXPECT_EQ(colourAt(target, 56, 50), black);
    destroy_bitmap(target);
}

TEST_F(DartTest, LoadedPictureOfAnySizeIsPivotedAtItsCentre)
{
    BITMAP* picture = create_bitmap(7, 5);
    clear_to_color(picture, makecol(255, 0, 255));
    // The centre by whole-number division, 7 / 2 = 3 and 5 / 2 = 2; this one coloured pixel must
    // land exactly on the dart's position.
    putpixel(picture, 3, 2, makecol(200, 10, 10));
    ASSERT_EQ(save_bitmap("dart.tga", picture, nullptr), 0);
    destroy_bitmap(picture);
    ASSERT_TRUE(loadDartSprite().ok());
    EXPECT_EQ(dartSprite.get()->w, 7);
    EXPECT_EQ(dartSprite.get()->h, 5);

    BITMAP* target = create_bitmap(40, 40);
    clear_to_color(target, makecol(0, 0, 0));
    Dart dart;
    dart.x = 20.0f;
    dart.y = 20.0f;
    dart.draw(target);
    EXPECT_EQ(colourAt(target, 20, 20), (Rgb{200, 10, 10}));
    EXPECT_EQ(colourAt(target, 17, 18), (Rgb{0, 0, 0}));
    destroy_bitmap(target);
}

TEST_F(DartTest, UnreadablePictureGivesTheSubstitute)
{
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first one and be empty.
    dir.write("dart.tga", std::string("\x00\x00\x02\x00 not a picture at all", 25));
    ASSERT_TRUE(loadDartSprite().ok());
    EXPECT_EQ(dartSprite.get()->w, 16);
    EXPECT_EQ(dartSprite.get()->h, 16);
    EXPECT_EQ(colourAt(dartSprite.get(), 8, 8), (Rgb{0, 255, 255}));
}

TEST_F(DartTest, FreeingLeavesNoSpriteAndDrawingThenDoesNothing)
{
    ASSERT_TRUE(loadDartSprite().ok());
    freeDartSprite();
    EXPECT_EQ(dartSprite.get(), nullptr);
    freeDartSprite();  // a second free is harmless

    BITMAP* target = create_bitmap(40, 40);
    clear_to_color(target, makecol(0, 0, 0));
    Dart dart;
    dart.x = 20.0f;
    dart.y = 20.0f;
    dart.draw(target);
    // Drawing without a sprite must neither crash nor touch the target.
    EXPECT_EQ(colourAt(target, 20, 20), (Rgb{0, 0, 0}));
    destroy_bitmap(target);
}

}  // namespace
