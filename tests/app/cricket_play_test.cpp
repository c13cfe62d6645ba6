/*
 * Plays whole Cricket turns through the real game loop and checks marks, points, turn changes,
 * wins and restarts. The fixture selects Cricket in the options, and each test then builds the
 * play object from them, adds an observer if it needs one and starts a game. Darts are pointer
 * presses and releases followed by ticks, so they take the same input path as a player's. Results
 * are read from the referee for marks and points, and from the turn view and recorded events for
 * what the rest of the program sees.
 */
#include "app/cricket_play.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/computer_play.h"
#include "app/game.h"
#include "cricket/cricket_referee.h"
#include "rules/cricket.h"
#include "strategy/target.h"
#include "support/game_fixture.h"
#include "support/scripted_keys.h"

namespace {

// The pad is 160 wide at (480, 240) and maps onto the board of radius 240 around the bull
// under its centre.
const int padCentreX = 560;
const int padCentreY = 320;
const int holderX = 559;
const int holderY = 440;

// Keeps the events in the order they arrive. Tests register it before starting the game, so the
// first start is counted as well.
struct Heard : MatchObserver {
    std::vector<DartEvent> darts;
    std::vector<int> wins;
    int games = 0;
    void gameStarted(const X01Rules& rules) override
    {
        (void)rules;
        ++games;
    }
    void dartThrown(const DartEvent& dart) override { darts.push_back(dart); }
    void gameWon(int player) override { wins.push_back(player); }
};

// The play object is built in each test, not in SetUp, because some tests change the options
// first.
class CricketPlayTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        options.game = GameKind::Cricket;
    }

    // Press and release each need their own tick: the first takes a dart at the holder, the second
    // lets it go at (x, y).
    void throwAt(int x, int y)
    {
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }

    // The pad point over the middle of `name`'s bed.
    void throwAt(const char* name)
    {
        // The centre comes in units of the board's radius, and 80 is half the pad's width, so an
        // offset of 0.5 lands 40 pixels from the pad's centre. The name must be one that parses,
        // as the result is dereferenced at once.
        const Point2 p = Target::parse(name)->centre(game.boardRims());
        throwAt(padCentreX + static_cast<int>(std::lround(p.x * 80)),
                padCentreY + static_cast<int>(std::lround(p.y * 80)));
    }

    // The pad's top-left corner maps off the board.
    void miss() { throwAt(481, 241); }

    // The pause stands at 99 after the third dart and ends below zero, hence 100 ticks. Call it
    // only after three darts.
    void passTurn() { tick(100); }

    // Only for Cricket games: with X01 there is no referee to dereference.
    const Cricket& cricket() const { return play->referee()->cricket(); }

    Options options;
    std::unique_ptr<CricketPlay> play;
};

TEST_F(CricketPlayTest, WithoutTheOptionTheGameStaysX01)
{
    options.game = GameKind::X01;
    play = std::make_unique<CricketPlay>(game, options);
    EXPECT_EQ(play->referee(), nullptr);
    startNewGame();
    throwAt("BULL");
    // 501 less 50 for the bull.
    EXPECT_EQ(451, game.player(0).score());
    EXPECT_EQ(451, game.turnView().scores[0]);
}

TEST_F(CricketPlayTest, ATurnOfBullsClosesTheBullAndScoresTheRestThenTheTurnPasses)
{
    play = std::make_unique<CricketPlay>(game, options);
    Heard heard;
    game.addObserver(&heard);
    startNewGame();
    throwAt("BULL");
    EXPECT_EQ(cricket().marks(0, CRICKET_BULL), 2);
    EXPECT_EQ(game.turnView().points, 0) << "a mark scores nothing";
    // Two marks are held and two more arrive: one closes the bull, the other scores 25.
    throwAt("BULL");
    EXPECT_TRUE(cricket().closed(0, CRICKET_BULL));
    EXPECT_EQ(game.turnView().points, 25) << "the mark beyond the third";
    throwAt("OUTER");
    EXPECT_EQ(game.turnView().points, 25);
    EXPECT_EQ(game.turnView().turnTotal, 50);
    EXPECT_EQ(game.turnView().scores[0], 50) << "the score display shows the Cricket points";
    EXPECT_EQ(game.player(0).score(), 501) << "the X01 score is not touched";
    EXPECT_EQ(99, game.turnView().pauseTicks) << "the third dart starts the pause as in X01";

    ASSERT_EQ(heard.darts.size(), 3u);
    EXPECT_EQ(heard.darts[1].scoreBefore, 0);
    EXPECT_EQ(heard.darts[1].scoreAfter, 25);
    EXPECT_EQ(heard.darts[2].dart, 3);
    EXPECT_FALSE(heard.darts[2].bust);
    EXPECT_FALSE(heard.darts[2].won);

    passTurn();
    EXPECT_EQ(game.turnView().currentPlayer, 1);
    EXPECT_EQ(game.turnView().turnTotal, 0);
    throwAt("BULL");
    EXPECT_EQ(cricket().marks(1, CRICKET_BULL), 2);
    EXPECT_EQ(game.turnView().points, 0);
    // Player 1 has only two marks on the bull, so neither side's points move.
    EXPECT_EQ(game.turnView().scores[0], 50);
}

TEST_F(CricketPlayTest, TheDartThatClosesTheLastNumberWinsAndAKeyStartsAFreshGame)
{
    play = std::make_unique<CricketPlay>(game, options);
    Heard heard;
    game.addObserver(&heard);
    startNewGame();
    for (const char* name : {"T20", "T19", "T18"})
        throwAt(name);
    passTurn();
    // Player 1 must use up three darts before the turn can come back to player 0.
    miss();
    miss();
    miss();
    passTurn();
    for (const char* name : {"T17", "T16", "T15"})
        throwAt(name);
    passTurn();
    miss();
    miss();
    miss();
    passTurn();
    ASSERT_EQ(game.turnView().currentPlayer, 0);
    throwAt("BULL");
    EXPECT_EQ(Phase::Waiting, game.turnView().phase);
    // The bull's third mark. Nobody has scored, so closing the last number wins at 0 to 0.
    throwAt("OUTER");

    EXPECT_EQ(Phase::GameOver, game.turnView().phase) << "won with a dart left in hand";
    EXPECT_EQ(cricket().winner(), 0);
    EXPECT_TRUE(cricket().closedAll(0));
    ASSERT_EQ(heard.wins, std::vector<int>{0});
    EXPECT_TRUE(heard.darts.back().won);
    EXPECT_EQ(heard.darts.back().dart, 2);

    press(KEY_SPACE);
    tick();
    EXPECT_EQ(Phase::Waiting, game.turnView().phase);
    EXPECT_EQ(game.turnView().currentPlayer, 0);
    // Counts the first start and the restart.
    EXPECT_EQ(heard.games, 2);
    EXPECT_EQ(cricket().winner(), -1);
    EXPECT_EQ(cricket().marks(0, 5), 0);
    EXPECT_EQ(game.turnView().scores[0], 0);
}

TEST_F(CricketPlayTest, EscapeMidTurnKeepsTheMarksAndNewGameClearsThem)
{
    play = std::make_unique<CricketPlay>(game, options);
    startNewGame();
    throwAt("T20");
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    ASSERT_TRUE(game.turnView().phase == Phase::Menu);
    // The menu opens on its first line, so this many steps down reach the resume entry.
    for (int i = 0; i < MainMenu::EntryResume; ++i)
        press(KEY_DOWN);
    press(KEY_ENTER);
    tick();
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_TRUE(cricket().closed(0, 5));
    // The first treble closed the 20, index 5 here, so all three marks now score: 3 x 20 = 60.
    throwAt("T20");
    EXPECT_EQ(cricket().points(0), 60);

    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    press(KEY_ENTER);  // "New Game"
    tick();
    EXPECT_EQ(cricket().points(0), 0);
    EXPECT_FALSE(cricket().closed(0, 5));
}

// The computer plays Cricket to its end through its own hand, pad and holder while player 1
// misses every dart.
TEST_F(CricketPlayTest, TheComputerClosesEveryNumberAndWins)
{
    options.computerLevel = 5;
    play = std::make_unique<CricketPlay>(game, options);
    // Takes the referee from the play object, which therefore has to be built first.
    const ComputerPlay computer(game, options, 1234u, play->referee());
    Heard heard;
    game.addObserver(&heard);
    startNewGame();
    // The limit turns a game that never ends into a failed assertion below instead of a hang.
    for (int ticks = 0; ticks < 40000 && game.turnView().phase != Phase::GameOver; ++ticks) {
        if (game.turnView().currentPlayer == 0 && game.turnView().phase == Phase::Waiting) {
            miss();
            // The miss has already run its own two ticks.
            continue;
        }
        tick();
    }
    ASSERT_EQ(Phase::GameOver, game.turnView().phase);
    EXPECT_EQ(cricket().winner(), 1);
    EXPECT_TRUE(cricket().closedAll(1));
    ASSERT_EQ(heard.wins, std::vector<int>{1});
    int computerDarts = 0;
    for (const DartEvent& dart : heard.darts)
        computerDarts += dart.player == 1;
    // Seven numbers need 21 marks; the top level needs no more than a few darts a number.
    EXPECT_GE(computerDarts, 7);
    // Sixty darts over seven numbers allows between eight and nine for each.
    EXPECT_LE(computerDarts, 60);
}

}  // namespace
