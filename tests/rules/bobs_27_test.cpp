/*
 * Throws written-out dart sequences at Bobs27 and compares the view afterwards with the expected
 * score, round, target and end. Helpers build the long sequences as text, beds turns the text into
 * landings, and each row plays them in order at a fresh game. A second test reads what single
 * throws return, which the view alone cannot show.
 */
#include "rules/bobs_27.h"

#include <gtest/gtest.h>

#include <string>

#include "support/beds.h"

namespace {

// One hit on each of D1 to D20, the other two darts of each round missed.
std::string oneHitEachDouble()
{
    std::string all;
    for (int n = 1; n <= 20; ++n)
        all += "D" + std::to_string(n) + " MISS MISS ";
    return all;
}

std::string missedRounds(int rounds)
{
    // Each round ends in a space, so more darts can be appended directly; zero rounds give an
    // empty string.
    std::string all;
    for (int r = 0; r < rounds; ++r)
        all += "MISS MISS MISS ";
    return all;
}

struct BobsCase {
    const char* what;
    std::string darts;
    int score;
    int round;   // the round to throw (or the last one's, once over)
    int target;  // its double: 1..20, 25 for the bull
    bool over;
};

}  // namespace

TEST(Bobs27Test, plays_by_the_published_rules)
{
    // A round without a hit takes off what one hit would add: 27 - 2 - 4 - 6 - 8 - 10 = -3 after
    // five missed rounds. One hit on every double adds 2 x (1 + ... + 20) = 420, so the bull
    // starts from 447.
    const BobsCase cases[] = {
        {"the start", "", 27, 1, 1, false},
        {"a round at D1 without a hit takes 2 off", missedRounds(1), 25, 2, 2, false},
        {"a hit at D1 adds 2, the misses beside it take nothing", "D1 MISS MISS", 29, 2, 2, false},
        {"every hit of the round counts", "D1 D1 D1", 33, 2, 2, false},
        {"a single or treble of the number is no hit", "S1 T1 MISS", 25, 2, 2, false},
        {"another double is no hit", "D2 D20 MISS", 25, 2, 2, false},
        {"the round is not scored before its third dart", "MISS MISS", 27, 1, 1, false},
        {"D2 is worth 4", "D1 MISS MISS D2 D2 MISS", 37, 3, 3, false},
        {"the score going below zero ends the game at once", missedRounds(5), -3, 5, 5, true},
        {"after a hit at D1 the game lasts one round more", "D1 MISS MISS " + missedRounds(5), -11,
         6, 6, true},
        {"nothing counts once out", missedRounds(5) + "D6 D6 D6", -3, 5, 5, true},
        {"after D20 the bull", oneHitEachDouble(), 447, 21, 25, false},
        {"the bull's round missed takes 50 off and ends the game",
         oneHitEachDouble() + "OUTER MISS S25", 397, 21, 25, true},
        {"a bull adds 50", oneHitEachDouble() + "BULL MISS BULL", 547, 21, 25, true},
    };
    for (const BobsCase& c : cases) {
        Bobs27 game;
        for (const Landing& landing : beds(c.darts))
            game.throwDart(landing);
        const SoloView v = game.view();
        EXPECT_EQ(c.score, v.score) << c.what;
        EXPECT_EQ(c.round, v.round) << c.what;
        EXPECT_EQ(c.target, v.target) << c.what;
        EXPECT_EQ(c.over, v.over) << c.what;
        if (c.over) {
            EXPECT_EQ(c.score, game.result()) << c.what;
        }
    }
}

TEST(Bobs27Test, each_dart_tells_its_scores_and_the_round_end)
{
    Bobs27 game;
    const SoloDart first = game.throwDart(bed("D1"));
    EXPECT_EQ(27, first.scoreBefore);
    EXPECT_EQ(29, first.scoreAfter);
    EXPECT_TRUE(first.hit);
    EXPECT_FALSE(first.turnOver);
    game.throwDart(bed("MISS"));
    const SoloDart third = game.throwDart(bed("MISS"));
    EXPECT_TRUE(third.turnOver);
    EXPECT_FALSE(third.ended);
    // These fourteen misses finish rounds 2 to 5 and throw two darts of round 6: 29 - 4 - 6 - 8 -
    // 10 leaves 1. The next miss is the round's third dart and takes off 12.
    for (int i = 0; i < 14; ++i)
        game.throwDart(bed("MISS"));
    const SoloDart out = game.throwDart(bed("MISS"));
    EXPECT_EQ(1, out.scoreBefore);
    EXPECT_EQ(-11, out.scoreAfter);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(18, game.view().darts);
}
