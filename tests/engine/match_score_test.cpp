/*
 * Feeds won legs to a MatchScore and checks what each one completes, the standing, and who throws
 * first next. The table walks whole matches leg by leg; a second test covers a leg given after the
 * end, and reset.
 */
#include "engine/match_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// After each won leg: what it completed, the score and who throws first in the next leg.
struct After {
    // The counts are those after the leg. A completed set puts the legs back to 0, while a match
    // without sets keeps its final legs.
    int winner;
    MatchStep step;
    int legs0, legs1, sets0, sets1;
    // The sets finished plus the legs of the current set, odd or even, give the thrower. After a
    // first set won 2-0 that is 1 + 0, so player 1 starts the second set.
    int nextFirst;
};

struct Case {
    const char* what;
    MatchFormat format;
    std::vector<After> legs;
    int matchWinner;
};

const Case CASES[] = {
    {"one leg, the plain game", {1, 0}, {{1, MatchStep::Match, 0, 1, 0, 0, 1}}, 1},
    {"first to two legs, won 2-0",
     {2, 0},
     {{0, MatchStep::Leg, 1, 0, 0, 0, 1}, {0, MatchStep::Match, 2, 0, 0, 0, 0}},
     0},
    {"first to two legs, won 2-1: the throw alternates each leg",
     {2, 0},
     {{0, MatchStep::Leg, 1, 0, 0, 0, 1},
      {1, MatchStep::Leg, 1, 1, 0, 0, 0},
      {1, MatchStep::Match, 1, 2, 0, 0, 1}},
     1},
    {"first to two sets of two legs: each set starts with the other player",
     {2, 2},
     {{0, MatchStep::Leg, 1, 0, 0, 0, 1},
      {0, MatchStep::Set, 0, 0, 1, 0, 1},
      {1, MatchStep::Leg, 0, 1, 1, 0, 0},
      {0, MatchStep::Leg, 1, 1, 1, 0, 1},
      {1, MatchStep::Set, 0, 0, 1, 1, 0},
      {1, MatchStep::Leg, 0, 1, 1, 1, 1},
      {1, MatchStep::Match, 0, 0, 1, 2, 1}},
     1},
    {"sets of one leg each alternate like legs",
     {1, 2},
     {{1, MatchStep::Set, 0, 0, 0, 1, 1}, {1, MatchStep::Match, 0, 0, 0, 2, 0}},
     1},
};

TEST(MatchScoreTest, LegsAndSetsAreCountedAndTheThrowAlternates)
{
    for (const Case& c : CASES) {
        MatchScore score(c.format);
        EXPECT_EQ(score.firstThrower(), 0) << c.what;
        for (size_t i = 0; i < c.legs.size(); ++i) {
            const After& a = c.legs[i];
            SCOPED_TRACE(std::string(c.what) + ", leg " + std::to_string(i + 1));
            // Asked before each leg, so a match that ends too early fails at the leg after it.
            EXPECT_EQ(score.over(), false);
            EXPECT_EQ(score.legWon(a.winner), a.step);
            EXPECT_EQ(score.legs(0), a.legs0);
            EXPECT_EQ(score.legs(1), a.legs1);
            EXPECT_EQ(score.sets(0), a.sets0);
            EXPECT_EQ(score.sets(1), a.sets1);
            EXPECT_EQ(score.firstThrower(), a.nextFirst);
        }
        EXPECT_TRUE(score.over()) << c.what;
        EXPECT_EQ(score.winner(), c.matchWinner) << c.what;
    }
}

// A finished match takes no more legs, and a new match starts from nothing with player 1.
TEST(MatchScoreTest, AnOverMatchStandsUntilItIsReset)
{
    MatchScore score({2, 0});
    score.legWon(1);
    score.legWon(1);
    // The leg goes to the loser: the answer is still Match, but neither the legs nor the winner
    // change.
    EXPECT_EQ(score.legWon(0), MatchStep::Match);
    EXPECT_EQ(score.legs(0), 0);
    EXPECT_EQ(score.legs(1), 2);
    EXPECT_EQ(score.winner(), 1);
    score.reset();
    EXPECT_FALSE(score.over());
    EXPECT_EQ(score.winner(), -1);
    EXPECT_EQ(score.legs(1), 0);
    EXPECT_EQ(score.firstThrower(), 0);
    // reset clears the standing and keeps the format.
    EXPECT_EQ(score.format().legs, 2);
}

}  // namespace
