/*
 * Pins down how a pixel landing is scored, from a table of positions on a board centred at (240,
 * 240) and from a board of radius 0.
 */
#include "rules/scoring.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

// Bulls and misses have sector 0 and multiplier 1. The points already include the multiplier, so a
// triple 6 carries 18.
struct Case {
    int x, y;
    Ring ring;
    int sector;
    int multiplier;
    int points;
};

// A board of 480 pixels (radius 240) with the default rims: 7 pixels of bull, outer bull
// to 16, triple 116..127, double 212..223, a miss from 224 out.
const Case CASES[] = {
    {240, 240, Ring::Bull, 0, 1, 50},        {247, 240, Ring::Bull, 0, 1, 50},
    {248, 240, Ring::OuterBull, 0, 1, 25},   {256, 240, Ring::OuterBull, 0, 1, 25},
    {257, 240, Ring::Single, 6, 1, 6},       {356, 240, Ring::Triple, 6, 3, 18},
    {367, 240, Ring::Triple, 6, 3, 18},      {368, 240, Ring::Single, 6, 1, 6},
    {240, 28, Ring::Double, 20, 2, 40},      {240, 123, Ring::Triple, 20, 3, 60},
    {240, 357, Ring::Triple, 3, 3, 9},       {140, 240, Ring::Single, 11, 1, 11},
    {464, 240, Ring::Miss, 0, 1, 0},         {0, 0, Ring::Miss, 0, 1, 0},
    {INT_MIN, INT_MAX, Ring::Miss, 0, 1, 0},
};

}  // namespace

TEST(ScoringTest, landings_carry_ring_sector_multiplier_and_points)
{
    // Several positions sit on either side of an edge: 3 percent of 240 is 7.2, so 7 pixels out is
    // still the bull and 8 is the outer bull. The last case must be a miss although INT_MIN - 240
    // does not fit an int.
    for (const Case& c : CASES) {
        const Landing landing = scoreLanding(c.x, c.y, 240, DEFAULT_RIMS);
        EXPECT_EQ(landing.ring, c.ring) << c.x << "," << c.y;
        EXPECT_EQ(landing.sector, c.sector) << c.x << "," << c.y;
        EXPECT_EQ(landing.multiplier, c.multiplier) << c.x << "," << c.y;
        EXPECT_EQ(landing.points, c.points) << c.x << "," << c.y;
    }
}

TEST(ScoringTest, a_board_without_radius_is_always_missed)
{
    // The dart lies exactly on the centre, yet without a radius it is a miss and not a bull.
    const Landing landing = scoreLanding(0, 0, 0, DEFAULT_RIMS);
    EXPECT_EQ(landing.ring, Ring::Miss);
    EXPECT_EQ(landing.points, 0);
}
