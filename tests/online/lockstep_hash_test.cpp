/*
 * Feeds match events to lockstep hashes and compares the values: equal events must give equal
 * values, and other darts, rules or winners different ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "online/lockstep_hash.h"

namespace {

// The score after the dart is derived, as in 301 - 50 = 251, so the event agrees with itself.
DartEvent dart(int player, int turn, int number, int points, int before)
{
    DartEvent event;
    event.player = player;
    event.turn = turn;
    event.dart = number;
    event.landing.points = points;
    event.scoreBefore = before;
    event.scoreAfter = before - points;
    return event;
}

// A turn of three darts by player 0 from 301.
void play(LockstepHash& hash, const std::vector<int>& points)
{
    hash.matchStarted(MatchFormat{});
    hash.gameStarted(X01Rules{301, false, false});
    int score = 301;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Darts count from 1, and each starts from what the one before left: {50, 20, 1} is thrown
        // at 301, 251 and 231.
        hash.dartThrown(dart(0, 1, static_cast<int>(i) + 1, points[i], score));
        score -= points[i];
    }
    hash.turnEnded(0);
}

TEST(LockstepHash, theSameMatchHashesAlikeAndAnyDartScoredOtherwiseDiffers)
{
    LockstepHash a;
    LockstepHash b;
    play(a, {50, 20, 1});
    play(b, {50, 20, 1});
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(1u, a.turns());
    EXPECT_EQ(3u, a.darts());

    // The second and the last also total 71, so a hash of the sum alone would miss them.
    const std::vector<std::vector<int>> others = {{50, 20, 5}, {20, 50, 1}, {50, 20}, {50, 21, 0}};
    for (const auto& points : others) {
        LockstepHash c;
        play(c, points);
        EXPECT_NE(a.value(), c.value());
    }
}

TEST(LockstepHash, rulesPlayerAndWinsCount)
{
    LockstepHash base;
    play(base, {60});
    LockstepHash otherRules;
    otherRules.matchStarted(MatchFormat{});
    // Differs from play() in the last rule only, double out.
    otherRules.gameStarted(X01Rules{301, false, true});
    otherRules.dartThrown(dart(0, 1, 1, 60, 301));
    otherRules.turnEnded(0);
    EXPECT_NE(base.value(), otherRules.value());

    // A copy carries the state on, so gameWon is the one difference and base stays as it was.
    LockstepHash won = base;
    won.gameWon(0);
    EXPECT_NE(base.value(), won.value());
    LockstepHash otherWinner = base;
    otherWinner.gameWon(1);
    EXPECT_NE(won.value(), otherWinner.value());
}

TEST(LockstepHash, aNewMatchStartsAfresh)
{
    LockstepHash a;
    play(a, {1, 2, 3});
    play(a, {50});
    LockstepHash b;
    play(b, {50});
    EXPECT_EQ(b.value(), a.value());
    // One turn, not two: starting a match clears the count as well.
    EXPECT_EQ(1u, a.turns());
}

}  // namespace
