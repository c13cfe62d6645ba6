#include <gtest/gtest.h>

#include <cmath>

#include "rules/scoring.h"
#include "strategy/score_grid.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

// The game's grid must be the board's scoring itself, pixel for pixel (the rims'
// whole-percent rounding included), at odd and even board sizes.
TEST(ScoreGridTest, GameGridIsTheBoardsScoringPixelForPixel)
{
    for (int size : {97, 480}) {
        const ScoreGrid grid = ScoreGrid::fromRims(size, DEFAULT_RIMS);
        ASSERT_EQ(grid.size(), size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(grid.value(x, y), scoreLanding(x, y, size >> 1, DEFAULT_RIMS).points)
                    << size << ": " << x << "," << y;
    }
}

TEST(ScoreGridTest, GameGridUnitsAreBoardRadii)
{
    const ScoreGrid grid = ScoreGrid::fromRims(480, DEFAULT_RIMS);
    EXPECT_DOUBLE_EQ(grid.pointOf(240, 240).x, 0.0);
    EXPECT_DOUBLE_EQ(grid.pointOf(0, 0).y, -1.0);
    EXPECT_DOUBLE_EQ(grid.pointOf(480, 0).x, 1.0);
    // The scoring area ends at rim 6 (93 %): cells 17..463 on each axis.
    EXPECT_EQ(grid.supportFirst(), 17);
    EXPECT_EQ(grid.supportLast(), 463);
}

struct RegulationPoint {
    double x, y;  // millimetres, y down
    int points;
};

TEST(ScoreGridTest, RegulationScoreAtItsRings)
{
    const RegulationPoint cases[] = {
        {0, 0, 50},
        {6.3, 0, 50},
        {0, -6.4, 25},
        {15.8, 0, 25},
        {0, -15.95, 20},
        {0, -98.9, 20},
        {0, -99, 60},
        {0, -106.9, 60},
        {0, -107, 20},
        {0, -161.9, 20},
        {0, -162, 40},
        {0, -169.9, 40},
        {0, -170, 0},
        {103, 0, 18},
        {-103, 0, 33},
        {0, 103, 9},
        {-166, 0, 22},
        {0, 166, 6},
        // The 19 is the sector centred at 108 degrees (down and a little left).
        {103 * std::cos(108 * M_PI / 180), 103 * std::sin(108 * M_PI / 180), 57},
    };
    for (const RegulationPoint& c : cases)
        EXPECT_EQ(ScoreGrid::regulationScore({c.x, c.y}), c.points) << c.x << "," << c.y;
}

// Darts spread evenly over the scoring area (radius 170 mm) average 12.825 points.
TEST(ScoreGridTest, RegulationBoardAveragesItsPublishedMean)
{
    const ScoreGrid grid = ScoreGrid::regulation(1.0, 180.0);
    const double mean = grid.integral() / (M_PI * 170.0 * 170.0);
    EXPECT_NEAR(mean, 12.825, 0.01);
}

}  // namespace
