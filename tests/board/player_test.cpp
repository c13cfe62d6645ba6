/*
 * Plays darts into a Player and checks the score, darts left, saved turn start and mixer events
 * that each one leaves. A table of short turns covers the scoring rules; the tests after it cover
 * what passes between turns, resets, and play without sounds. A turn runs startTurn, then useDart
 * before applyThrow for each dart. A turnStart of -1 means that no score is saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/player.h"
#include "hud/sound.h"
#include "support/headless.h"
#include "support/sound_log.h"

namespace {

using Summary = std::vector<std::string>;

// What playSample sends to the mixer for one bust: the scoring sounds cut, then the bust.
const Summary BUST_SOUND = {"-0", "-1", "-3", "-5", "+2@1000"};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is cleared last, so a test sees only its own events. If the sounds do not load,
        // the fatal check keeps the test body from running, as busts would then be silent.
        startHeadless();
        loadSevenSounds();
        ASSERT_NE(sounds.get(), nullptr);
        log.clear();
    }
    void TearDown() override { unloadSounds(); }

    TempWorkDir dir;
    SoundLog log;
    // A Player follows later changes to these rules, so they must outlive it.
    X01Rules rules;
};

// One dart and the state that it leaves.
struct Throw {
    // The whole value of the dart, multiplier included: a treble twenty is 60 with 3.
    int points;
    int multiplier;
    int remaining;
    int dartsLeft;
    // The score that a bust goes back to; -1 once a bust or the third dart has ended the turn. A
    // win with darts in hand leaves it in place.
    int turnStart;
    bool bust;
};

struct TurnCase {
    const char* what;
    int maxPoints;
    int doubleIn;
    int doubleOut;
    int remaining;  // the score when the turn starts
    std::vector<Throw> darts;
};

// From 40, darts of 10, 10 and 30 would give 30, 20 and -10, so the last one busts and brings back
// 40. Under double out, 3 minus 2 busts as well, since no double finishes 1. Under double in only
// a score equal to maxPoints waits for a double: a single twenty leaves 501 alone but takes 461 to
// 441.
const TurnCase games[] = {
    {"three treble twenties from 501",
     501,
     0,
     0,
     501,
     {{60, 3, 441, 2, 501, false}, {60, 3, 381, 1, 501, false}, {60, 3, 321, 0, -1, false}}},
    {"overshoot on the first dart keeps the score", 501, 0, 0, 40, {{60, 3, 40, 0, -1, true}}},
    {"overshoot on the second dart restores the turn's start",
     501,
     0,
     0,
     40,
     {{20, 1, 20, 2, 40, false}, {60, 3, 40, 0, -1, true}}},
    {"overshoot on the third dart restores the turn's start",
     501,
     0,
     0,
     40,
     {{10, 1, 30, 2, 40, false}, {10, 1, 20, 1, 40, false}, {30, 3, 40, 0, -1, true}}},
    {"exactly zero without double out wins on a single",
     501,
     0,
     0,
     40,
     {{20, 1, 20, 2, 40, false}, {20, 1, 0, 1, 40, false}}},
    {"double out: a double twenty from 40 wins", 501, 0, 1, 40, {{40, 2, 0, 2, 40, false}}},
    {"double out: zero with a single busts",
     501,
     0,
     1,
     40,
     {{20, 1, 20, 2, 40, false}, {20, 1, 40, 0, -1, true}}},
    {"double out: 1 left busts", 501, 0, 1, 3, {{2, 1, 3, 0, -1, true}}},
    {"double out: the bull does not finish", 501, 0, 1, 50, {{50, 1, 50, 0, -1, true}}},
    {"double out: a treble to zero busts", 501, 0, 1, 60, {{60, 3, 60, 0, -1, true}}},
    {"double out: double one from 2 wins", 501, 0, 1, 2, {{2, 2, 0, 2, 2, false}}},
    {"double out: any non-zero setting is on", 501, 0, 5, 3, {{2, 1, 3, 0, -1, true}}},
    {"double out: a bust on the third dart",
     501,
     0,
     1,
     100,
     {{20, 1, 80, 2, 100, false}, {19, 1, 61, 1, 100, false}, {60, 3, 100, 0, -1, true}}},
    {"double in: a single does not open, a double does and counts in full",
     501,
     1,
     0,
     501,
     {{20, 1, 501, 2, 501, false}, {40, 2, 461, 1, 501, false}, {60, 3, 401, 0, -1, false}}},
    {"double in: neither a treble nor the bull opens",
     501,
     1,
     0,
     501,
     {{60, 3, 501, 2, 501, false}, {50, 1, 501, 1, 501, false}, {25, 1, 501, 0, -1, false}}},
    {"double in: any non-zero setting is on", 301, 2, 0, 301, {{20, 1, 301, 2, 301, false}}},
    {"double in: only the untouched starting score waits for a double",
     501,
     1,
     0,
     461,
     {{20, 1, 441, 2, 461, false}}},
    {"double in: the overshoot test comes first", 40, 1, 0, 40, {{60, 3, 40, 0, -1, true}}},
    {"double in and out: one double from the start to zero",
     40,
     1,
     1,
     40,
     {{40, 2, 0, 2, 40, false}}},
    {"a miss changes nothing", 501, 0, 0, 100, {{0, 1, 100, 2, 100, false}}},
    {"double out: a miss with 1 left busts", 501, 0, 1, 1, {{0, 1, 1, 0, -1, true}}},
};

TEST_F(PlayerTest, DartSequencesFollowTheX01Rules)
{
    for (const TurnCase& game : games) {
        SCOPED_TRACE(game.what);
        rules = X01Rules{game.maxPoints, game.doubleIn != 0, game.doubleOut != 0};
        Player player(rules);
        player.remaining = game.remaining;
        player.startTurn();
        for (size_t i = 0; i < game.darts.size(); ++i) {
            const Throw& dart = game.darts[i];
            SCOPED_TRACE(testing::Message() << "dart " << i + 1);
            // Cleared for each dart, so that a dart without a bust must show no mixer event at
            // all.
            log.clear();
            player.useDart();
            EXPECT_EQ(player.applyThrow(dart.points, dart.multiplier), dart.bust);
            EXPECT_EQ(player.score(), dart.remaining);
            EXPECT_EQ(player.dartsLeft(), dart.dartsLeft);
            EXPECT_EQ(player.turnStart, dart.turnStart);
            EXPECT_EQ(log.summary(), dart.bust ? BUST_SOUND : Summary{});
        }
    }
}

TEST_F(PlayerTest, BustDoesNotCarryIntoTheNextTurn)
{
    rules = X01Rules{501, false, false};
    Player player(rules);
    player.remaining = 40;
    player.startTurn();
    player.useDart();
    player.applyThrow(20, 1);
    player.useDart();
    player.applyThrow(60, 3);
    ASSERT_EQ(player.score(), 40);

    // The bust has dropped the saved 40, so the next turn saves its own start with its first dart:
    // 40 - 30 = 10.
    player.startTurn();
    EXPECT_EQ(player.dartsLeft(), 3);
    EXPECT_EQ(player.turnStart, -1);
    player.useDart();
    player.applyThrow(30, 3);
    EXPECT_EQ(player.score(), 10);
    EXPECT_EQ(player.turnStart, 40);
}

TEST_F(PlayerTest, NewPlayerAndResetStartFromTheCurrentStartingScore)
{
    rules.maxPoints = 701;
    Player player(rules);
    EXPECT_EQ(player.score(), 701);
    EXPECT_EQ(player.dartsLeft(), 0);
    EXPECT_EQ(player.turnStart, -1);

    player.startTurn();
    player.useDart();
    player.applyThrow(60, 3);
    ASSERT_EQ(player.turnStart, 701);
    // The change is made behind the player's back; reset has to read 301 from the rules, not the
    // 701 it was built with.
    rules.maxPoints = 301;
    player.reset();
    EXPECT_EQ(player.score(), 301);
    EXPECT_EQ(player.dartsLeft(), 0);
    EXPECT_EQ(player.turnStart, -1);
}

TEST_F(PlayerTest, StartTurnGivesThreeDartsAndLeavesTheSavedScore)
{
    Player player(rules);
    // startTurn refills the darts but does not clear a saved score; the end of the turn before
    // does that.
    player.turnStart = 123;
    player.dartCount = 1;
    player.startTurn();
    EXPECT_EQ(player.dartsLeft(), 3);
    EXPECT_EQ(player.turnStart, 123);
}

TEST_F(PlayerTest, UseDartHasNoLowerBound)
{
    Player player(rules);
    player.startTurn();
    // The count goes on below zero, so the caller has to stop after three darts.
    for (int expected : {2, 1, 0, -1, -2}) {
        player.useDart();
        EXPECT_EQ(player.dartsLeft(), expected);
    }
}

TEST_F(PlayerTest, BustsAreSilentButStillCountWithoutSounds)
{
    // Undoes the load in SetUp; TearDown then unloads a second time. The bust is 3 - 2 = 1 under
    // double out.
    unloadSounds();
    rules = X01Rules{501, false, true};
    Player player(rules);
    player.remaining = 3;
    player.startTurn();
    player.useDart();
    player.applyThrow(2, 1);
    EXPECT_EQ(player.score(), 3);
    EXPECT_EQ(player.dartsLeft(), 0);
    EXPECT_TRUE(log.events().empty());
}

}  // namespace
