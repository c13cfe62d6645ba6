#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "strategy/target.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};
const int REGULATION_RIMS[6] = {4, 9, 58, 63, 95, 100};

// Each target's own aim point must score as that target on the board, or the computer
// would aim at one thing and hit another and practice would measure the wrong miss: on a
// fine board at odd rims, and on pixel boards that round differently.
TEST(TargetTest, EveryTargetsAimPointHitsIt)
{
    const int oddRims[6] = {5, 12, 40, 50, 80, 99};
    for (const int* rims : {DEFAULT_RIMS, REGULATION_RIMS, oddRims}) {
        for (int i = 0; i < TARGET_COUNT; ++i) {
            const Target& dart = allTargets()[i];
            const Point2 aim = dart.centre(rims);
            EXPECT_EQ(Target::at(aim, rims), dart) << dart.name() << " rim1 " << rims[0];
            for (int size : {480, 1080, 301}) {
                const int radius = size >> 1;
                const Landing landing = scoreLanding(
                    radius + static_cast<int>(std::lround(aim.x * radius)),
                    radius + static_cast<int>(std::lround(aim.y * radius)), radius, rims);
                EXPECT_EQ(Target::of(landing), dart) << dart.name() << " at " << size;
            }
        }
    }
}

struct NameCase {
    const char* text;
    Ring ring;
    int sector;
    int points;
    const char* name;  // as written back
};

// The one grammar of targets, for the command line, the history and the routes.
TEST(TargetTest, NamesReadAndWritten)
{
    const NameCase cases[] = {
        {"T20", Ring::Triple, 20, 60, "T20"},    {"t19", Ring::Triple, 19, 57, "T19"},
        {"d16", Ring::Double, 16, 32, "D16"},    {"D1", Ring::Double, 1, 2, "D1"},
        {"S5", Ring::Single, 5, 5, "S5"},        {"5", Ring::Single, 5, 5, "S5"},
        {"20", Ring::Single, 20, 20, "S20"},     {"BULL", Ring::Bull, 0, 50, "BULL"},
        {"bull", Ring::Bull, 0, 50, "BULL"},     {"25", Ring::OuterBull, 0, 25, "25"},
        {"OUTER", Ring::OuterBull, 0, 25, "25"}, {"Outer", Ring::OuterBull, 0, 25, "25"},
    };
    for (const NameCase& c : cases) {
        const auto dart = Target::parse(c.text);
        ASSERT_TRUE(dart.has_value()) << c.text;
        EXPECT_EQ(dart->ring, c.ring) << c.text;
        EXPECT_EQ(dart->sector, c.sector) << c.text;
        EXPECT_EQ(dart->points(), c.points) << c.text;
        EXPECT_STREQ(dart->label(), c.name) << c.text;
        EXPECT_EQ(dart->name(), c.name) << c.text;
    }
    for (const char* bad : {"", "T", "T0", "T21", "D05", "S05", "21", "0", "X20", "T2O", "T200",
                            "T20x", "T 20", "BULLS", "D25", "S25", "50", "T-1", "TT20"})
        EXPECT_FALSE(Target::parse(bad).has_value()) << '"' << bad << '"';
    for (int i = 0; i < TARGET_COUNT; ++i)
        EXPECT_EQ(Target::parse(allTargets()[i].name()), allTargets()[i]);
}

// One aim convention for practice and the computer: the middle of the band on the sector's
// middle line, a single in the outer single, the outer bull in its ring toward the 20.
TEST(TargetTest, AimPointsSitInTheMiddleOfTheBandOnTheSectorsMiddle)
{
    struct Case {
        const char* text;
        double x, y;
    } const cases[] = {
        {"T20", 0.0, -0.505},  // the top, halfway between 48 and 53 percent
        {"T6", 0.505, 0.0},    // the right
        {"D3", 0.0, 0.905},    // the bottom
        {"S11", -0.705, 0.0},  // the left, between the treble and the double
        {"BULL", 0.0, 0.0},   {"25", 0.0, -0.05},
    };
    for (const auto& c : cases) {
        const Point2 aim = Target::parse(c.text)->centre(DEFAULT_RIMS);
        EXPECT_NEAR(aim.x, c.x, 1e-9) << c.text;
        EXPECT_NEAR(aim.y, c.y, 1e-9) << c.text;
    }
}

TEST(TargetTest, NamesTheSegmentOfALanding)
{
    struct Case {
        int x, y;
        const char* name;
    } const cases[] = {{240, 240, "BULL"}, {240, 228, "25"},  {240, 116, "T20"},
                       {460, 240, "D6"},   {140, 240, "S11"}, {0, 0, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(Target::of(scoreLanding(c.x, c.y, 240, DEFAULT_RIMS)).label(), c.name)
            << c.x << "," << c.y;
}

// The bulls count multiplier 1, as the board reports them: neither is a double.
TEST(TargetTest, MultipliersAreTheBoards)
{
    EXPECT_EQ((Target{Ring::Bull, 0}).multiplier(), 1);
    EXPECT_EQ((Target{Ring::OuterBull, 0}).multiplier(), 1);
    EXPECT_EQ((Target{Ring::Double, 7}).multiplier(), 2);
    EXPECT_EQ((Target{Ring::Triple, 7}).multiplier(), 3);
}

}  // namespace
