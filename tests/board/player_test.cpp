/*
 * Checks that a player's score, dart count, saved turn score and bust sound move together through
 * a turn. The tests call startTurn, then useDart before each applyThrow, and compare the player
 * with fixed numbers or with a second state run through applyDart. The fixture starts the headless
 * library, loads the sounds and then empties the log, so a sound found there belongs to the test
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/player.h"
#include "hud/sound.h"
#include "rules/x01.h"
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
        startHeadless();
        loadSevenSounds();
        ASSERT_NE(sounds.get(), nullptr);
        log.clear();
    }
    void TearDown() override { unloadSounds(); }

    TempWorkDir dir;
    SoundLog log;
    X01Rules rules;
};

// Player adds the bust sound to the rules: each dart scores as the rules say, and the bust
// sound plays on exactly the darts that bust (the rules' own cases are in x01_test).
TEST_F(PlayerTest, ScoresAsTheRulesAndSoundsTheBustOnlyOnABust)
{
    struct Case {
        const char* what;
        X01Rules rules;
        int remaining;
        std::vector<std::pair<int, int>> darts;  // points, multiplier
    };
    const Case cases[] = {
        {"no bust", {501, false, false}, 501, {{60, 3}, {20, 1}, {0, 1}}},
        {"a bust on the first dart", {501, false, true}, 40, {{60, 3}}},
        {"a bust on the third dart", {501, false, false}, 40, {{10, 1}, {10, 1}, {30, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules = c.rules;
        Player player(rules);
        player.remaining = c.remaining;
        player.startTurn();
        // Copied after startTurn, so both sides begin the turn with the same score and three
        // darts.
        X01State expected = player;
        for (const auto& [points, multiplier] : c.darts) {
            log.clear();
            // Does on the expected side what useDart does for the player, and must come before
            // applyDart: a bust sets the count to zero, so taking a dart off afterwards would give
            // -1.
            --expected.dartCount;
            const bool bust = applyDart(expected, c.rules, points, multiplier);
            player.useDart();
            EXPECT_EQ(bust, player.applyThrow(points, multiplier));
            EXPECT_EQ(expected.remaining, player.score());
            EXPECT_EQ(expected.dartCount, player.dartsLeft());
            EXPECT_EQ(expected.turnStart, player.turnStart);
            EXPECT_EQ(bust ? BUST_SOUND : Summary{}, log.summary());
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

    player.startTurn();
    EXPECT_EQ(player.dartsLeft(), 3);
    // The -1 comes from the bust, which dropped the saved score when it put 40 back; startTurn
    // itself leaves turnStart alone.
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
    // The player is not rebuilt: reset finds 301 by reading the rules object the player was made
    // from, which must therefore outlive the player.
    rules.maxPoints = 301;
    player.reset();
    EXPECT_EQ(player.score(), 301);
    EXPECT_EQ(player.dartsLeft(), 0);
    EXPECT_EQ(player.turnStart, -1);
}

TEST_F(PlayerTest, StartTurnGivesThreeDartsAndLeavesTheSavedScore)
{
    Player player(rules);
    player.turnStart = 123;
    player.dartCount = 1;
    player.startTurn();
    EXPECT_EQ(player.dartsLeft(), 3);
    EXPECT_EQ(player.turnStart, 123);
}

TEST_F(PlayerTest, BustsAreSilentButStillCountWithoutSounds)
{
    unloadSounds();
    rules = X01Rules{501, false, true};
    Player player(rules);
    player.remaining = 3;
    player.startTurn();
    player.useDart();
    // 3 - 2 leaves 1, which no double can finish, so the dart busts: the score returns to 3 and
    // the two unused darts are lost.
    player.applyThrow(2, 1);
    EXPECT_EQ(player.score(), 3);
    EXPECT_EQ(player.dartsLeft(), 0);
    EXPECT_TRUE(log.events().empty());
}

}  // namespace
