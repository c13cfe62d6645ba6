/*
 * Plays Around the Clock from dart lists written as text and checks what the game shows after
 * them. beds turns the text into landings, throwDart takes them one by one and reports on each
 * dart, and view gives the state of the game. The tests cover which darts move the target on, when
 * a visit ends and what reset brings back.
 */
#include "rules/around_the_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "support/beds.h"

namespace {

// Singles of 1 to 20 in order: the board gone round, the bull to come.
std::string oneToTwenty()
{
    // Each dart is followed by a space, so callers can append more darts directly.
    std::string all;
    for (int n = 1; n <= 20; ++n)
        all += "S" + std::to_string(n) + " ";
    return all;
}

struct ClockCase {
    const char* what;
    std::string darts;
    int target;  // aimed at after the darts; 0 once over
    // The number of darts, where the field darts is their text. Darts after the end are not
    // counted.
    int darts_;  // darts used
    bool over;
    // Whether the very last dart hit, not whether any did: false for S2 thrown after the end.
    bool lastHit;
};

}  // namespace

TEST(AroundTheClockTest, plays_by_the_published_rules)
{
    const ClockCase cases[] = {
        {"a single of the number hits it", "S1", 2, 1, false, true},
        {"a double and a treble of the number hit it too", "D1 T2", 3, 2, false, true},
        {"another number does nothing", "S20", 1, 1, false, false},
        {"a number ahead of the one aimed at is no hit", "S2 S1 S2", 3, 3, false, true},
        {"the bull before the numbers are done is no hit", "BULL", 1, 1, false, false},
        {"a miss is a dart used", "MISS S1", 2, 2, false, true},
        {"after 20 the bull", oneToTwenty(), 25, 20, false, true},
        {"20 again is no hit on the bull", oneToTwenty() + "S20 T20", 25, 22, false, false},
        {"the outer bull hits the bull and ends the game", oneToTwenty() + "OUTER", 0, 21, true,
         true},
        {"the bull ends it after misses, every dart counted", oneToTwenty() + "MISS S5 BULL", 0, 23,
         true, true},
        {"nothing counts after the end", oneToTwenty() + "BULL S1 S2", 0, 21, true, false},
    };
    for (const ClockCase& c : cases) {
        AroundTheClock game;
        // Overwritten by each dart, so only the last one's report is checked.
        SoloDart last;
        for (const Landing& landing : beds(c.darts))
            last = game.throwDart(landing);
        const SoloView v = game.view();
        EXPECT_EQ(c.target, v.target) << c.what;
        EXPECT_EQ(c.target, v.score) << c.what;
        EXPECT_EQ(c.darts_, v.darts) << c.what;
        EXPECT_EQ(c.over, v.over) << c.what;
        EXPECT_EQ(c.lastHit, last.hit) << c.what;
        // The result is looked at only in a finished game, where it is the number of darts used.
        if (c.over) {
            EXPECT_EQ(c.darts_, game.result()) << c.what;
        }
    }
}

TEST(AroundTheClockTest, a_visit_is_three_darts_and_the_bull_ends_it_early)
{
    AroundTheClock game;
    const std::vector<Landing> darts = beds(oneToTwenty() + "MISS BULL");
    std::vector<bool> turnOver;
    for (const Landing& landing : darts)
        turnOver.push_back(game.throwDart(landing).turnOver);
    // The last dart is left out, because it ends the turn for another reason. Of the others, just
    // darts 3, 6, 9 and so on to 21 may end it.
    for (std::size_t i = 0; i + 1 < darts.size(); ++i)
        EXPECT_EQ((i + 1) % 3 == 0, turnOver[i]) << "dart " << i + 1;
    EXPECT_TRUE(turnOver.back()) << "the 22nd dart is the visit's first, and it ends the game";
    // Seven visits take 21 darts, so the 22nd opens round 8.
    EXPECT_EQ(8, game.view().round);
}

TEST(AroundTheClockTest, reset_starts_again_and_changes_the_revision)
{
    AroundTheClock game;
    for (const Landing& landing : beds("S1 S2 S3"))
        game.throwDart(landing);
    // Taken after three hits, when the target is 4, so that the reset has something to undo. Only
    // a different revision is asked for, not a higher one.
    const long before = game.revision();
    game.reset();
    EXPECT_NE(before, game.revision());
    EXPECT_EQ(1, game.view().target);
    EXPECT_EQ(0, game.view().darts);
}
