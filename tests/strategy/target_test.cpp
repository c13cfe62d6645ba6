#include <gtest/gtest.h>

#include "strategy/target.h"

namespace {

// Each target's own middle must score as that target on the board, or the computer would
// aim at one thing and hit another: at the default rims and at a board of odd rims.
TEST(TargetTest, EveryTargetsMiddleHitsIt)
{
    const int rimSets[2][6] = {{3, 7, 48, 53, 88, 93}, {5, 12, 40, 50, 80, 99}};
    for (const auto& rims : rimSets) {
        for (int i = 0; i < TARGET_COUNT; ++i) {
            const Target& dart = allTargets()[i];
            EXPECT_EQ(Target::at(dart.centre(rims), rims), dart)
                << dart.name() << " rim1 " << rims[0];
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

TEST(TargetTest, NamesReadAndWritten)
{
    const NameCase cases[] = {
        {"T20", Ring::Triple, 20, 60, "T20"}, {"d16", Ring::Double, 16, 32, "D16"},
        {"S1", Ring::Single, 1, 1, "S1"},     {"BULL", Ring::Bull, 0, 50, "BULL"},
        {"D25", Ring::Bull, 0, 50, "BULL"},   {"50", Ring::Bull, 0, 50, "BULL"},
        {"25", Ring::OuterBull, 0, 25, "25"}, {"s25", Ring::OuterBull, 0, 25, "25"},
    };
    for (const NameCase& c : cases) {
        const auto dart = Target::parse(c.text);
        ASSERT_TRUE(dart.has_value()) << c.text;
        EXPECT_EQ(dart->ring, c.ring) << c.text;
        EXPECT_EQ(dart->sector, c.sector) << c.text;
        EXPECT_EQ(dart->points(), c.points) << c.text;
        EXPECT_EQ(dart->name(), c.name) << c.text;
    }
    for (const char* bad : {"", "T21", "T0", "D05", "X20", "T2O", "T", "T200", "BULLS"})
        EXPECT_FALSE(Target::parse(bad).has_value()) << bad;
    for (int i = 0; i < TARGET_COUNT; ++i)
        EXPECT_EQ(Target::parse(allTargets()[i].name()), allTargets()[i]);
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
