/*
 * Checks which bed the planner aims at, and what it counts a bed as worth, in cricket positions
 * built by throwing darts. Positions are lists of Dart entries: played throws them into a fresh
 * game through bed, which turns a name into the landing the game scores. The table of cases asks a
 * level 5 planner for its next aim, the worth test checks single weights directly, and the last
 * test varies only the spread on an open game.
 */
#include "strategy/cricket_planner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strategy/levels.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const int COMPUTER = 1;
const int PERSON = 0;

Landing bed(const char* name)
{
    // The name must be one that Target::parse accepts, as its result is dereferenced at once.
    const Target t = *Target::parse(name);
    Landing landing;
    landing.ring = t.ring;
    landing.sector = t.sector;
    landing.multiplier = t.multiplier();
    landing.points = t.points();
    return landing;
}

struct Dart {
    int player;
    const char* bed;
};

// Throws the darts in list order. Each entry names its thrower, so a list may give one player
// eight darts running to reach a position quickly.
Cricket played(const std::vector<Dart>& darts)
{
    Cricket game;
    for (const Dart& d : darts)
        game.throwDart(d.player, bed(d.bed));
    return game;
}

struct Case {
    const char* what;
    int level;
    std::vector<Dart> darts;
    std::string aim;
};

// The scoring 15, worked by the weights tested below: the person's nine marks close the number and
// score 6 x 15 = 90, so a T15 is worth 3 x 15 x 3 = 135 to the computer, against 60 for a T20 on
// its closed 20.
const Case cases[] = {
    {"an open game: the top level goes for the highest treble", 5, {}, "T20"},
    {"close where it trails: the number the opponent scores on comes first",
     5,
     {{PERSON, "T20"}, {PERSON, "T20"}, {COMPUTER, "T19"}},
     "T20"},
    {"the opponent's scoring 15 is closed before its own 20 scores",
     5,
     {{PERSON, "T15"}, {PERSON, "T15"}, {PERSON, "T15"}, {COMPUTER, "T20"}},
     "T15"},
    {"score where it leads: behind with all seven closed, it scores on the highest",
     5,
     {{PERSON, "T15"}, {PERSON, "T15"}, {PERSON, "T15"}, {COMPUTER, "T15"}, {COMPUTER, "T16"},
      {COMPUTER, "T17"}, {COMPUTER, "T18"}, {COMPUTER, "T19"}, {COMPUTER, "T20"},
      {COMPUTER, "BULL"}, {COMPUTER, "OUTER"}},
     "T20"},
    {"the winning bed is worth most: the bull closes the game",
     5,
     {{COMPUTER, "T15"}, {COMPUTER, "T16"}, {COMPUTER, "T17"}, {COMPUTER, "T18"},
      {COMPUTER, "T19"}, {COMPUTER, "T20"}, {COMPUTER, "BULL"}},
     "BULL"},
    {"a number both have closed is left alone",
     5,
     {{PERSON, "T20"}, {COMPUTER, "T20"}},
     "T19"},
};

class CricketPlannerCases : public ::testing::TestWithParam<Case> {};

TEST_P(CricketPlannerCases, AimsByItsRules)
{
    const Case& c = GetParam();
    const CricketPlanner planner(RIMS, levelSigma(c.level));
    const Cricket game = played(c.darts);
    EXPECT_EQ(planner.next(game, COMPUTER).name(), c.aim) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, CricketPlannerCases, ::testing::ValuesIn(cases));

TEST(CricketPlanner, WorthFollowsTheDocumentedWeights)
{
    const Cricket open;
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(open, COMPUTER, *Target::parse("T20")), 60.0);
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(open, COMPUTER, *Target::parse("S5")), 0.0);
    // Three times a mark's worth where the opponent has closed the number.
    const Cricket trailing = played({{PERSON, "T18"}});
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(trailing, COMPUTER, *Target::parse("D18")), 2 * 18 * 3.0);
    // Points in full while behind or level, a quarter when ahead.
    const Cricket level = played({{COMPUTER, "T17"}});
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(level, COMPUTER, *Target::parse("D17")), 34.0);
    // The T17 closes the number without scoring and the S17 then scores 17, so the computer leads
    // 17 to 0 and a D17 counts 34 / 4 = 8.5.
    const Cricket ahead = played({{COMPUTER, "T17"}, {COMPUTER, "S17"}});
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(ahead, COMPUTER, *Target::parse("D17")), 34.0 / 4);
    const Cricket dead = played({{PERSON, "T16"}, {COMPUTER, "T16"}});
    EXPECT_DOUBLE_EQ(CricketPlanner::worth(dead, COMPUTER, *Target::parse("T16")), 0.0);
}

// Its own spread decides where it aims in an open game: the strongest goes for the thin
// treble 20, level 2 for the wide single 20 around it, and the weakest, whose misses fall
// far and wide, for the 19, whose side of the board holds the 16 and the 17 too.
TEST(CricketPlanner, TheSpreadChoosesTheBed)
{
    const Cricket open;
    const char* const expected[] = {"T19", "S20", "T20", "T20", "T20"};
    for (int level = 1; level <= 5; ++level) {
        const CricketPlanner planner(RIMS, levelSigma(level));
        EXPECT_EQ(planner.next(open, COMPUTER).name(), expected[level - 1]) << "level " << level;
    }
}

}  // namespace
