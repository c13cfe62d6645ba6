/*
 * Checks that undoing darts restores a player's running figures exactly. One turn is closed, then
 * three darts run 40 down to a win, with a copy of the figures and the turn total kept before
 * each. Taking the darts back in reverse must reproduce each copy, compared as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "stats/stats_tally.h"

namespace {

DartEvent dartOf(int number, int points, int before, const X01Rules& rules)
{
    DartEvent d;
    d.dart = number;
    d.landing.points = points;
    d.landing.multiplier = 1;
    d.scoreBefore = before;
    d.scoreAfter = before - points;
    // Every dart here is a single, so reaching zero wins only when no double is needed to finish.
    d.won = d.scoreAfter == 0 && !rules.doubleOut;
    return d;
}

// The figures as one line, so that a difference shows whole.
std::string text(const PlayerGameStats& s)
{
    std::string t = std::to_string(s.darts) + " " + std::to_string(s.points) + " " +
                    std::to_string(s.turns) + " " + std::to_string(s.firstNineDarts) + " " +
                    std::to_string(s.firstNinePoints) + " " + std::to_string(s.checkoutDarts) +
                    " " + std::to_string(s.checkoutHits) + " " + (s.won ? "won" : "-");
    for (int i = 1; i <= 20; ++i)
        t += " " + std::to_string(s.doubleDarts[i]) + "/" + std::to_string(s.doubleHits[i]);
    return t;
}

}  // namespace

// Each dart taken back leaves the figures as the dart found them, a checkout chance too.
TEST(StatsTallyTakeBack, EachDartTakenBackLeavesTheFiguresItFound)
{
    const X01Rules rules{60, false, false};
    StatsTally tally;
    tally.start(rules);
    tally.add(dartOf(1, 20, 60, rules));
    tally.endTurn();
    const PlayerGameStats afterTurn = tally.stats();
    PlayerGameStats seen[3];
    int totals[3];
    const int points[] = {5, 15, 20};  // 40, then a finish on 20
    int before = 40;
    for (int i = 0; i < 3; ++i) {
        seen[i] = tally.stats();
        totals[i] = tally.turnTotal();
        tally.add(dartOf(i + 1, points[i], before, rules));
        before -= points[i];
    }
    // Without a win and a new checkout dart, the undo below would have neither to reverse.
    ASSERT_TRUE(tally.stats().won);
    ASSERT_GT(tally.stats().checkoutDarts, seen[0].checkoutDarts);
    // Last dart first: undoing dart i must give the copy made just before it, so i = 2 returns to
    // 20 left.
    for (int i = 2; i >= 0; --i) {
        tally.takeBack();
        EXPECT_EQ(text(seen[i]), text(tally.stats())) << i;
        EXPECT_EQ(totals[i], tally.turnTotal()) << i;
    }
    tally.takeBack();  // nothing of the turn before
    EXPECT_EQ(text(afterTurn), text(tally.stats()));
}
