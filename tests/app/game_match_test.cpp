#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "app/match_score_overlay.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"

namespace {

// The pad centre maps to the bull; the holder lies under the pad (see the flow's tests).
const int padCentreX = 560;
const int padCentreY = 320;
const int holderX = 559;
const int holderY = 440;

struct Told : MatchObserver {
    void gameStarted(const X01Rules& rules) override
    {
        (void)rules;
        ++starts;
    }
    void gameWon(int player) override { wins.push_back(player); }
    int starts = 0;
    std::vector<int> wins;
};

void throwBull(Game& game)
{
    pointer(holderX, holderY, 1);
    tickGame(game, 1);
    pointer(padCentreX, padCentreY, 0);
    tickGame(game, 1);
}

// The thrower's three bulls when the winner is not to throw, then the winner's one bull
// from 50, and the pause after it.
void playLegWonBy(Game& game, int winner)
{
    if (game.turnView().currentPlayer != winner) {
        for (int i = 0; i < 3; ++i)
            throwBull(game);
        tickGame(game, 100);
    }
    ASSERT_EQ(game.turnView().currentPlayer, winner);
    GameSeam(game).player(winner).remaining = 50;
    throwBull(game);
    if (game.turnView().phase != Phase::GameOver)
        tickGame(game, 100);
}

struct Case {
    const char* what;
    int legs, sets;
    std::vector<int> winners;
    std::vector<int> firstThrowers;  // of each leg
    std::vector<const char*> finalLines;
};

const Case CASES[] = {
    {"first to two legs, 2-0", 2, 0, {0, 0}, {0, 1}, {"Legs 2 - 0"}},
    {"first to two legs, 2-1", 2, 0, {0, 1, 1}, {0, 1, 0}, {"Legs 1 - 2"}},
    {"first to two sets of one leg", 1, 2, {1, 0, 0}, {0, 1, 0}, {"Sets 2 - 1", "Legs 0 - 0"}},
};

// Each leg is a game for the observers and starts from the starting score; the throw
// alternates; only the match's last leg ends in the result, which names its winner; a key
// then starts a new match with player 1.
TEST(GameMatchTest, LegsArePlayedToTheMatchsEndWithTheThrowAlternating)
{
    TempWorkDir dir;
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        startHeadlessPlay();
        Options options;
        options.match.legs = c.legs;
        options.match.sets = c.sets;
        Game game(options);
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        Told told;
        game.addObserver(&told);
        GameSeam(game).player(game.turnView().currentPlayer).startTurn();
        press(KEY_ENTER);  // "New game"
        tickGame(game, 1);

        for (size_t leg = 0; leg < c.winners.size(); ++leg) {
            SCOPED_TRACE("leg " + std::to_string(leg + 1));
            ASSERT_NE(game.turnView().phase, Phase::GameOver);
            EXPECT_EQ(game.turnView().currentPlayer, c.firstThrowers[leg]);
            EXPECT_EQ(game.player(0).score(), 501);
            EXPECT_EQ(game.player(1).score(), 501);
            EXPECT_EQ(game.player(game.turnView().currentPlayer).dartsLeft(), 3);
            ASSERT_NO_FATAL_FAILURE(playLegWonBy(game, c.winners[leg]));
        }
        EXPECT_EQ(game.turnView().phase, Phase::GameOver);
        EXPECT_EQ(game.turnView().currentPlayer, c.winners.back())
            << "the result names the match's winner";
        EXPECT_EQ(game.matchScore().winner(), c.winners.back());
        EXPECT_EQ(told.wins, c.winners);
        EXPECT_EQ(told.starts, static_cast<int>(c.winners.size()));

        press(KEY_SPACE);
        tickGame(game, 1);
        EXPECT_EQ(game.turnView().phase, Phase::Waiting);
        EXPECT_EQ(game.turnView().currentPlayer, 0);
        EXPECT_FALSE(game.matchScore().over());
        EXPECT_EQ(game.matchScore().legs(c.winners.back()), 0);
    }
}

// The HUD's lines: the sets only when sets are played, and the legs.
TEST(GameMatchTest, TheScoresLinesFollowTheMatch)
{
    MatchScore legs({3, 0});
    MatchScoreOverlay legsShown(legs);
    EXPECT_STREQ(legsShown.line(0), "Legs 0 - 0");
    EXPECT_EQ(legsShown.line(1), nullptr);
    const HudShown before = legsShown.shown(TurnView());
    legs.legWon(1);
    EXPECT_FALSE(legsShown.shown(TurnView()) == before);
    EXPECT_STREQ(legsShown.line(0), "Legs 0 - 1");

    MatchScore sets({2, 3});
    MatchScoreOverlay setsShown(sets);
    sets.legWon(0);
    sets.legWon(0);
    sets.legWon(1);
    EXPECT_STREQ(setsShown.line(0), "Sets 1 - 0");
    EXPECT_STREQ(setsShown.line(1), "Legs 0 - 1");
    EXPECT_EQ(setsShown.line(2), nullptr);
}

}  // namespace
