#include "menu/menu_item.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "block_font.h"
#include "loading/fonts.h"
#include "support/headless.h"

namespace {

const unsigned seed = 4242;

// The speed bound as the drift defines it, from a value of rand() the test draws itself.
float limitFrom(int randomValue, int fps)
{
    // The sum is done in double and narrowed once at the end, which lets tests compare bounds with
    // EXPECT_EQ instead of a tolerance. At 50 fps a random value of 250 gives 20/50 + 50/200 =
    // 0.65.
    return static_cast<float>(20.0 / fps + (randomValue % 100) / (10000.0 / fps));
}

class MenuItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
    }

    // A line at rest with bounds high enough that the swing never turns.
    MenuItem restingLine(float homeX, float homeY)
    {
        MenuItem item(static_cast<int>(homeX), static_cast<int>(homeY), "Exit", {}, 0, true, rate);
        item.limitX = item.limitY = 100.0f;
        return item;
    }

    // The ticks per second the lines drift by.
    int rate = 50;
};

TEST_F(MenuItemTest, ConstructionSetsHomeAndDrawsTheHorizontalBoundFirst)
{
    for (int fps : {50, 3, 60}) {
        SCOPED_TRACE(fps);
        rate = fps;
        std::srand(seed);
        const int first = std::rand();
        const int second = std::rand();
        std::srand(seed);
        MenuItem item(320, 191, "Game type", {"301", "501", "701", "901"}, 2, false, rate);
        const int next = std::rand();

        EXPECT_EQ(item.x, 320.0f);
        EXPECT_EQ(item.y, 191.0f);
        EXPECT_EQ(item.homeX, 320.0f);
        EXPECT_EQ(item.homeY, 191.0f);
        EXPECT_EQ(item.velX, 0.0f);
        EXPECT_EQ(item.velY, 0.0f);
        EXPECT_TRUE(item.risingX);
        EXPECT_TRUE(item.risingY);
        EXPECT_FALSE(item.highlighted);
        EXPECT_FALSE(item.actionEntry);
        EXPECT_EQ(item.current, 2);
        EXPECT_EQ(item.limitX, limitFrom(first, fps));
        EXPECT_EQ(item.limitY, limitFrom(second, fps));
        // Exactly two values were taken.
        std::srand(seed);
        std::rand();
        std::rand();
        EXPECT_EQ(next, std::rand());
    }
}

TEST_F(MenuItemTest, BoundsAtFiftyTicksLieBetweenPointFourAndPointEightNineFive)
{
    EXPECT_FLOAT_EQ(limitFrom(0, 50), 0.4f);
    EXPECT_FLOAT_EQ(limitFrom(99, 50), 0.895f);
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        MenuItem item(0, 0, "Resume", {}, 0, true, rate);
        EXPECT_GE(item.limitX, 0.4f);
        EXPECT_LE(item.limitX, 0.895f);
        EXPECT_GE(item.limitY, 0.4f);
        EXPECT_LE(item.limitY, 0.895f);
    }
}

TEST_F(MenuItemTest, FirstUpdateDoesNotMoveAndSetsBothVelocitiesToTheAcceleration)
{
    for (int fps : {50, 20}) {
        SCOPED_TRACE(fps);
        rate = fps;
        MenuItem item(100, 40, "New game", {}, 0, true, rate);
        const float limitX = item.limitX;
        const float limitY = item.limitY;
        item.update();
        EXPECT_EQ(item.x, 100.0f);
        EXPECT_EQ(item.y, 40.0f);
        EXPECT_FLOAT_EQ(item.velX, 12.0f / fps);
        EXPECT_FLOAT_EQ(item.velY, 12.0f / fps);
        EXPECT_TRUE(item.risingX);
        EXPECT_TRUE(item.risingY);
        EXPECT_EQ(item.limitX, limitX);
        EXPECT_EQ(item.limitY, limitY);
    }
}

TEST_F(MenuItemTest, TickRateIsReadAtEveryStep)
{
    int tickRate = 50;
    // The item has to keep following this variable rather than copy its value, since the
    // assignments below are expected to take effect. The variable is declared first and so
    // outlives the item.
    MenuItem item(100, 40, "New game", {}, 0, true, tickRate);
    item.limitX = item.limitY = 100.0f;
    tickRate = 25;
    item.update();
    EXPECT_FLOAT_EQ(item.velX, 12.0f / 25);
    // The leash pull must use the new rate too. The step moves the line by 0.48 to 31.48 right of
    // home, past the leash of 30, and the pull is then -150/10 = -15.
    item.x = item.homeX + 31.0f;
    tickRate = 10;
    item.update();
    EXPECT_FLOAT_EQ(item.velX, -150.0f / 10);
}

// An offset from home and the velocity expected after one step. A component of 12 means the swing
// alone acted; 150 or 50 with a sign means the leash replaced it, pointing back towards home.
struct LeashCase {
    float dx, dy;
    float velX, velY;  // in units of 1/fps
};

TEST_F(MenuItemTest, LeashPullsBackOnlyBeyondThirtyAcrossAndTenDown)
{
    // Strictly beyond the leash the velocity is replaced; exactly at it the swing's 12/fps stays.
    const LeashCase cases[] = {
        {30.0f, 0.0f, 12, 12},   {30.5f, 0.0f, -150, 12}, {-30.0f, 0.0f, 12, 12},
        {-30.5f, 0.0f, 150, 12}, {0.0f, 10.0f, 12, 12},   {0.0f, 10.5f, 12, -50},
        {0.0f, -10.0f, 12, 12},  {0.0f, -10.5f, 12, 50},  {31.0f, -11.0f, -150, 50},
        {-29.5f, 9.5f, 12, 12},
    };
    for (int fps : {50, 40}) {
        rate = fps;
        for (const LeashCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "fps " << fps << " dx " << c.dx << " dy " << c.dy);
            MenuItem item = restingLine(320.0f, 200.0f);
            item.x = item.homeX + c.dx;
            item.y = item.homeY + c.dy;
            item.update();
            EXPECT_FLOAT_EQ(item.velX, c.velX / fps);
            EXPECT_FLOAT_EQ(item.velY, c.velY / fps);
            // The leash leaves the swing's direction and bounds alone.
            EXPECT_TRUE(item.risingX);
            EXPECT_TRUE(item.risingY);
            EXPECT_EQ(item.limitX, 100.0f);
            EXPECT_EQ(item.limitY, 100.0f);
            // It is tested on the position after the move, which a resting line keeps.
            EXPECT_EQ(item.x, item.homeX + c.dx);
        }
    }
}

TEST_F(MenuItemTest, LeashTestsThePositionAfterTheMove)
{
    MenuItem item = restingLine(320.0f, 200.0f);
    item.x = 349.0f;  // 29 right: within the leash before the move, 31 after it
    item.velX = 2.0f;
    item.update();
    EXPECT_EQ(item.x, 351.0f);
    // The pull is -150/50. Testing the leash before the move would have left the swing's 2 + 0.24
    // instead.
    EXPECT_FLOAT_EQ(item.velX, -3.0f);
}

// One step of the swing on one axis. Velocities and bounds are multiples of the acceleration, so
// the rows hold at whatever rate the settings give.
struct TurnCase {
    const char* name;
    bool rising;
    float vel;    // in units of a = 12/fps
    float limit;  // in units of a
    bool turns;
    float velAfter;  // in units of a
};

TEST_F(MenuItemTest, VelocityReachingItsBoundTurnsAndDrawsAFreshBound)
{
    const TurnCase cases[] = {
        {"rising reaches the bound exactly", true, 1, 2, true, 2},
        {"rising passes the bound", true, 1.5f, 2, true, 2.5f},
        {"rising stays below", true, 0.5f, 2, false, 1.5f},
        {"falling reaches minus the bound exactly", false, -1, 2, true, -2},
        {"falling stays above", false, -0.5f, 2, false, -1.5f},
        {"falling from above zero", false, 1, 2, false, 0},
    };
    const int fps = rate;
    const float a = 12.0f / fps;
    for (int axis = 0; axis < 2; ++axis) {
        for (const TurnCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (axis == 0 ? " across" : " down"));
            MenuItem item = restingLine(320.0f, 200.0f);
            float& vel = axis == 0 ? item.velX : item.velY;
            float& limit = axis == 0 ? item.limitX : item.limitY;
            bool& rising = axis == 0 ? item.risingX : item.risingY;
            vel = c.vel * a;
            limit = c.limit * a;
            rising = c.rising;
            std::srand(seed);
            const int drawn = std::rand();
            std::srand(seed);

            item.update();

            EXPECT_FLOAT_EQ(vel, c.velAfter * a);
            EXPECT_EQ(rising, c.rising != c.turns);
            EXPECT_EQ(limit, c.turns ? limitFrom(drawn, fps) : c.limit * a);
            // The other axis only swung on, without a turn.
            EXPECT_EQ(axis == 0 ? item.limitY : item.limitX, 100.0f);
        }
    }
}

TEST_F(MenuItemTest, BothAxesTurningInOneStepDrawTheHorizontalBoundFirst)
{
    const float a = 12.0f / rate;
    MenuItem item = restingLine(320.0f, 200.0f);
    item.velX = item.velY = a;
    item.limitX = item.limitY = 2 * a;
    std::srand(seed);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(seed);
    item.update();
    EXPECT_FALSE(item.risingX);
    EXPECT_FALSE(item.risingY);
    EXPECT_EQ(item.limitX, limitFrom(first, rate));
    EXPECT_EQ(item.limitY, limitFrom(second, rate));
}

// Long walks from fixed seeds: whatever the random bounds, the line stays on its leash, never
// outruns the fastest swing or the leash's pull, and does wander about its home. The walks'
// paths depend on the C library's generator (glibc's and Windows' differ), so nothing here
// rests on one seed's path: at 30 ticks a second a single walk may keep to one side of home
// for good, while a few walks together reach both sides whichever generator draws them.
TEST_F(MenuItemTest, DriftStaysOnItsLeashWithinItsSpeedsAndWanders)
{
    const int walks = 16;
    for (int fps : {50, 30}) {
        SCOPED_TRACE(fps);
        rate = fps;
        const float a = 12.0f / fps;
        const float kickX = 150.0f / fps;
        const float kickY = 50.0f / fps;
        const float lowest = limitFrom(0, fps);
        const float highest = limitFrom(99, fps);
        const float fastest = highest + a;
        float left = 320.0f, right = 320.0f, up = 219.0f, down = 219.0f;
        for (unsigned walk = 0; walk < walks; ++walk) {
            SCOPED_TRACE(seed + walk);
            std::srand(seed + walk);
            MenuItem item(320, 219, "Double in", {"yes", "no"}, 1, false, rate);
            int turns = 0;
            bool wasRisingX = item.risingX;
            for (int i = 0; i < 20000; ++i) {
                item.update();
                const float dx = item.x - item.homeX;
                const float dy = item.y - item.homeY;
                ASSERT_LE(std::fabs(dx), 30.0f + fastest) << "step " << i;
                ASSERT_LE(std::fabs(dy), 10.0f + fastest) << "step " << i;
                // Beyond the leash the line heads home at the leash's speed.
                if (dx > 30.0f) {
                    ASSERT_FLOAT_EQ(item.velX, -kickX) << "step " << i;
                }
                if (dy < -10.0f) {
                    ASSERT_FLOAT_EQ(item.velY, kickY) << "step " << i;
                }
                // The swing goes on from a pull, so it may add one step to it.
                ASSERT_LE(std::fabs(item.velX), std::max(fastest, kickX + a) + 1e-4f) << "step " << i;
                ASSERT_LE(std::fabs(item.velY), std::max(fastest, kickY + a) + 1e-4f) << "step " << i;
                for (float limit : {item.limitX, item.limitY}) {
                    ASSERT_GE(limit, lowest) << "step " << i;
                    ASSERT_LE(limit, highest) << "step " << i;
                }
                turns += item.risingX != wasRisingX ? 1 : 0;
                wasRisingX = item.risingX;
                left = std::min(left, item.x);
                right = std::max(right, item.x);
                up = std::min(up, item.y);
                down = std::max(down, item.y);
            }
            EXPECT_GT(turns, 100);
        }
        // The walks wander to both sides of home on both axes, most of the leash's length.
        EXPECT_LT(left, 320.0f - 15.0f);
        EXPECT_GT(right, 320.0f + 15.0f);
        EXPECT_LT(up, 219.0f - 5.0f);
        EXPECT_GT(down, 219.0f + 5.0f);
    }
}

// The index picks the option shown after the " - " separator; with an empty list the label stands
// alone and the index is not used.
struct TextCase {
    const char* label;
    std::vector<std::string> options;
    int current;
    const char* text;
};

TEST_F(MenuItemTest, TextIsTheLabelAndTheShownOption)
{
    const TextCase cases[] = {
        {"New game", {}, 0, "New game"},
        {"Game type", {"301", "501", "701", "901"}, 1, "Game type - 501"},
        {"Double out", {"yes", "no"}, 0, "Double out - yes"},
        {"Difficulty", {"1", "2", "3", "4", "5"}, 4, "Difficulty - 5"},
    };
    for (const TextCase& c : cases) {
        MenuItem item(0, 0, c.label, c.options, c.current, false, rate);
        EXPECT_EQ(item.text(), c.text);
    }
}

TEST_F(MenuItemTest, NextOptionStepsForwardAndWraps)
{
    MenuItem type(0, 0, "Game type", {"301", "501", "701", "901"}, 3, false, rate);
    type.nextOption();
    EXPECT_EQ(type.current, 0);
    EXPECT_EQ(type.text(), "Game type - 301");
    type.nextOption();
    EXPECT_EQ(type.text(), "Game type - 501");

    MenuItem exit(0, 0, "Exit", {}, 0, true, rate);
    exit.nextOption();
    EXPECT_EQ(exit.current, 0);
    EXPECT_EQ(exit.text(), "Exit");
}

// Swaps block fonts of known glyph size into the global font pointers, so that the inked area can
// be worked out by hand.
class MenuItemDrawTest : public MenuItemTest {
protected:
    void SetUp() override
    {
        MenuItemTest::SetUp();
        savedSmall = smallFont;
        savedBig = bigFont;
        smallFont = small = makeBlockFont(12, 16);
        bigFont = big = makeBlockFont(20, 24);
        // Created after the base SetUp, because create_bitmap and makecol both depend on the
        // colour depth set there.
        target = create_bitmap(640, 480);
        clear_to_color(target, background());
    }
    void TearDown() override
    {
        destroy_bitmap(target);
        // The globals get their former fonts back before the block fonts are destroyed, so they
        // are not left pointing at freed memory.
        smallFont = savedSmall;
        bigFont = savedBig;
        destroy_font(small);
        destroy_font(big);
        MenuItemTest::TearDown();
    }
    static int background() { return makecol(0, 0, 64); }

    FONT* savedSmall = nullptr;
    FONT* savedBig = nullptr;
    FONT* small = nullptr;
    FONT* big = nullptr;
    BITMAP* target = nullptr;
};

// The box holds left, top, right and bottom, all inclusive: 48 columns centred on 319 run from 295
// to 342.
struct DrawCase {
    float x, y;
    bool highlighted;
    Box ink;
};

TEST_F(MenuItemDrawTest, DrawsCentredAtTheTruncatedPositionInTheFontOfItsState)
{
    // "Exit" is 4 glyphs: 48 x 16 in the small font, 80 x 24 in the big one.
    const DrawCase cases[] = {
        {319.9f, 100.7f, false, {319 - 24, 100, 319 + 23, 115}},
        {319.9f, 100.7f, true, {319 - 40, 100, 319 + 39, 123}},
        {320.0f, 100.0f, false, {320 - 24, 100, 320 + 23, 115}},
        {-0.5f, 50.99f, false, {0, 50, 23, 65}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " highlighted " << c.highlighted);
        clear_to_color(target, background());
        MenuItem item(0, 0, "Exit", {}, 0, true, rate);
        item.x = c.x;
        item.y = c.y;
        item.highlighted = c.highlighted;
        item.draw(target);
        EXPECT_EQ(inkBox(target, background()), c.ink);
    }
}

TEST_F(MenuItemDrawTest, DrawsTheComposedTextInTheFontsOwnColour)
{
    MenuItem item(320, 200, "Game type", {"301", "501", "701", "901"}, 0, false, rate);
    item.draw(target);
    // 15 glyphs of "Game type - 301".
    EXPECT_EQ(inkBox(target, background()), (Box{320 - 90, 200, 320 + 89, 215}));
    EXPECT_EQ(colourAt(target, 320, 205), (Rgb{255, 255, 255}));
}

}  // namespace
