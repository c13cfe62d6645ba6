#include <gtest/gtest.h>

#include "strategy/leg_simulator.h"
#include "strategy/levels.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

LegSimulator defaultBoard()
{
    return LegSimulator(DEFAULT_RIMS, 480, X01Rules{501, false, true});
}

// Each level's three-dart average stays within 10 % of its target over a fixed set of legs.
TEST(LegSimulatorTest, EachLevelAveragesWithinItsBand)
{
    const LegSimulator simulator = defaultBoard();
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const LegStats stats = simulator.play(levelSigma(level), 400, 2024 + level);
        EXPECT_EQ(stats.points, 501L * 400) << "level " << level;
        const double target = levelTargetAverage(level);
        EXPECT_NEAR(stats.threeDartAverage(), target, 0.1 * target) << "level " << level;
    }
}

// The top level plans its whole turn: it averages at least 100 and needs fewer darts a leg
// than the 15.0 it took when it weighed only the dart in hand.
TEST(LegSimulatorTest, TopLevelAveragesAHundredInFewerDarts)
{
    const LegStats stats = defaultBoard().play(levelSigma(LEVEL_COUNT), 1000, 77);
    EXPECT_GE(stats.threeDartAverage(), 100.0);
    EXPECT_LT(stats.dartsPerLeg(), 15.0);
}

// A thrower who never misses finishes 501 in nine darts (T20 x 7, then T19 and D12 or the
// like) and hits every finishing double: the aims land on the targets they name.
TEST(LegSimulatorTest, PerfectThrowerNeedsNineDarts)
{
    const LegStats stats = defaultBoard().play(0.001, 3, 1);
    EXPECT_EQ(stats.darts, 27);
    EXPECT_EQ(stats.finishingAttempts, 3);
    EXPECT_EQ(stats.finishingHits, 3);
}

}  // namespace
