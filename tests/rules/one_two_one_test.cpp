/*
 * Throws dart sequences at OneTwoOne and checks the target, the attempt, what is left, the best
 * finish and the end. An attempt has three visits of three darts: a finish raises the target by
 * one, a failed attempt returns it to 121. One test checks whole games through the view, the other
 * follows single darts to see where a visit ends.
 */
#include "rules/one_two_one.h"

#include <gtest/gtest.h>

#include <string>

#include "support/beds.h"

namespace {

std::string misses(int darts)
{
    std::string all;
    for (int d = 0; d < darts; ++d)
        all += "MISS ";
    return all;
}

// The state expected after the last dart. The best is 0 until a target has been finished, and
// lastBust describes the last dart alone.
struct OneTwoOneCase {
    const char* what;
    std::string darts;
    int target;
    int attempt;
    int left;  // of the target
    int best;
    bool over;
    bool lastBust;
};

}  // namespace

TEST(OneTwoOneTest, plays_by_the_published_rules)
{
    // T20 T19 D2 is 60 + 57 + 4 = 121, and T20 T18 D4 is 60 + 54 + 8 = 122. In the row starting
    // with S1, the second T20 reaches zero on a treble and busts, so the next visit starts from
    // 121 again and T20 T19 D1 leaves 2. Ten failed attempts take 10 x 9 = 90 misses.
    const OneTwoOneCase cases[] = {
        {"the start", "", 121, 1, 121, 0, false, false},
        {"a finish on a double moves the target up by one", "T20 T19 D2", 122, 2, 122, 121, false,
         false},
        {"a finish in the third visit counts", misses(6) + "T20 T19 D2", 122, 2, 122, 121, false,
         false},
        {"nine darts without a finish go back to 121", "T20 T19 D2 " + misses(9), 121, 3, 121, 121,
         false, false},
        {"nine darts without a finish at 121 stay at 121", misses(9), 121, 2, 121, 0, false, false},
        {"zero on a single is a bust back to the visit's start", "T20 T19 S4", 121, 1, 121, 0,
         false, true},
        {"one left is a bust", "T20 T20", 121, 1, 121, 0, false, true},
        {"scoring past zero is a bust", "T20 S11 T20", 121, 1, 121, 0, false, true},
        {"the bull is no double here, as in X01", "T20 S11 BULL", 121, 1, 121, 0, false, true},
        {"a bust ends the visit: the next starts at the visit's start", "S1 T20 T20 T20 T19 D1",
         121, 1, 2, 0, false, false},
        {"a bust in the third visit fails the attempt", misses(6) + "T20 T20", 121, 2, 121, 0,
         false, true},
        {"122 finished moves on to 123", "T20 T19 D2 T20 T18 D4", 123, 3, 123, 122, false, false},
        {"the best target is kept after a fall back", "T20 T19 D2 T20 T18 D4 " + misses(9), 121, 4,
         121, 122, false, false},
        {"ten attempts end the game", misses(90), 121, 10, 121, 0, true, false},
        {"the tenth attempt's finish is the best", misses(81) + "T20 T19 D2", 121, 10, 0, 121, true,
         false},
        {"nothing counts after the end", misses(90) + "T20 T19 D2", 121, 10, 121, 0, true, false},
    };
    for (const OneTwoOneCase& c : cases) {
        OneTwoOne game;
        SoloDart last;
        for (const Landing& landing : beds(c.darts))
            last = game.throwDart(landing);
        const SoloView v = game.view();
        EXPECT_EQ(c.target, v.target) << c.what;
        EXPECT_EQ(c.attempt, v.round) << c.what;
        EXPECT_EQ(c.left, v.score) << c.what;
        EXPECT_EQ(c.best, v.best) << c.what;
        EXPECT_EQ(c.over, v.over) << c.what;
        EXPECT_EQ(c.lastBust, last.bust) << c.what;
        if (c.over) {
            EXPECT_EQ(c.best, game.result()) << c.what;
        }
    }
}

TEST(OneTwoOneTest, a_finish_or_a_bust_ends_the_visit_early)
{
    OneTwoOne game;
    EXPECT_FALSE(game.throwDart(bed("T20")).turnOver);
    // This T20 would leave 61 - 60 = 1, which no double can finish, so the score returns to the
    // 121 of the visit's start.
    const SoloDart bust = game.throwDart(bed("T20"));
    EXPECT_TRUE(bust.bust);
    EXPECT_TRUE(bust.turnOver);
    EXPECT_EQ(61, bust.scoreBefore);
    EXPECT_EQ(121, bust.scoreAfter);
    // The bust used up the first visit after two darts, but the attempt goes on.
    EXPECT_EQ(2, game.visit());
    game.throwDart(bed("T20"));
    const SoloDart finish = game.throwDart(bed("T19"));
    EXPECT_FALSE(finish.turnOver);
    const SoloDart out = game.throwDart(bed("D2"));
    EXPECT_TRUE(out.hit);
    EXPECT_TRUE(out.turnOver);
    EXPECT_EQ(4, out.scoreBefore);
    // The dart reports the zero it reached, while the game has already moved on to target 122 and
    // its first visit.
    EXPECT_EQ(0, out.scoreAfter);
    EXPECT_EQ(1, game.visit());
    EXPECT_EQ(122, game.target());
}
