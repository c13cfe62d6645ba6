#include "app/practice_play.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "settings/settings.h"
#include "strategy/target.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"

namespace {

// The pad is 160 wide at x 480 and every pad pixel is three board pixels; its centre is
// the bull, and the treble 20's middle (board y 119) lies 40 pad pixels above it.
const int padCentreX = 560;
const int padCentreY = 320;
const int padT20Y = 280;
const int holderX = 559;
const int holderY = 440;

// Keeps every dart event as the history recorder would see it.
class DartLog : public MatchObserver {
public:
    void dartThrown(const DartEvent& dart) override { darts.push_back(dart); }
    void turnEnded(int player) override { turnsEnded.push_back(player); }
    void gameWon(int player) override { wins.push_back(player); }
    std::vector<DartEvent> darts;
    std::vector<int> turnsEnded;
    std::vector<int> wins;
};

Target parsed(const char* text)
{
    const std::optional<Target> t = Target::parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(Target{});
}

class PracticePlayTest : public GameFixture {
protected:
    void SetUp() override
    {
        startHeadlessPlay();
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        practice = std::make_unique<PracticePlay>(game, parsed("T20"));
        game.addObserver(&log);
        GameSeam(game).player(game.turnView().currentPlayer).startTurn();
        startNewGame();
    }

    void throwAt(int x, int y)
    {
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }

    // A turn at the treble 20, a pad pixel or two off in a different way each time, so that
    // the darts spread in both directions; the pause is left running.
    void turnAtT20(int turn)
    {
        static const int OFFSETS[5][2] = {{0, 0}, {1, -1}, {-2, 1}, {2, 2}, {-1, -2}};
        for (int d = 0; d < 3; ++d) {
            const int* o = OFFSETS[(3 * turn + d) % 5];
            throwAt(padCentreX + o[0], padT20Y + o[1]);
        }
    }

    std::unique_ptr<PracticePlay> practice;
    DartLog log;
};

}  // namespace

TEST_F(PracticePlayTest, PlayerOneThrowsEveryTurnAtAnUnchangingScoreAfterTheUsualPause)
{
    struct Turn {
        int padX, padY;
        int points;  // each of the turn's three darts
    };
    const Turn turns[] = {
        {padCentreX, padT20Y, 60},          // the treble 20
        {padCentreX, padCentreY, 50},       // the bull
        {padCentreX + 40, padCentreY, 18},  // board (360, 240): treble 6
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.points);
        for (int d = 1; d <= 3; ++d) {
            throwAt(t.padX, t.padY);
            EXPECT_EQ(t.points, game.turnView().points);
            EXPECT_EQ(d * t.points, game.turnView().turnTotal);
            EXPECT_EQ(501, game.player(0).score());
        }
        EXPECT_EQ(Phase::Pause, game.turnView().phase);
        EXPECT_EQ(99, game.turnView().pauseTicks) << "the pause after the third dart is kept";
        tick(99);
        EXPECT_EQ(Phase::Pause, game.turnView().phase);
        tick();
        EXPECT_EQ(Phase::Waiting, game.turnView().phase);
        EXPECT_EQ(0, game.turnView().currentPlayer);
        EXPECT_EQ(3, game.player(0).dartsLeft());
        EXPECT_EQ(0, game.turnView().points);
        EXPECT_EQ(0, game.turnView().turnTotal);
    }
    ASSERT_EQ(9u, log.darts.size());
    for (size_t i = 0; i < log.darts.size(); ++i) {
        const DartEvent& e = log.darts[i];
        EXPECT_EQ(0, e.player);
        EXPECT_EQ(static_cast<int>(i / 3) + 1, e.turn);
        EXPECT_EQ(static_cast<int>(i % 3) + 1, e.dart);
        EXPECT_EQ(501, e.scoreBefore);
        EXPECT_EQ(501, e.scoreAfter);
        EXPECT_FALSE(e.bust);
        EXPECT_FALSE(e.won);
    }
    EXPECT_EQ((std::vector<int>{0, 0, 0}), log.turnsEnded);
}

// A score that a game would finish or bust on does neither in practice.
TEST_F(PracticePlayTest, NoWinNoBustNoGameOver)
{
    struct Case {
        int remaining;
        int padY;
    };
    const Case cases[] = {{50, padCentreY}, {60, padT20Y}, {40, padT20Y}, {2, padT20Y}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        GameSeam(game).player(0).remaining = c.remaining;
        GameSeam(game).player(0).startTurn();
        throwAt(padCentreX, c.padY);
        EXPECT_NE(Phase::GameOver, game.turnView().playPhase);
        EXPECT_EQ(c.remaining, game.player(0).score());
        EXPECT_EQ(2, game.player(0).dartsLeft()) << "a bust would have ended the turn";
        throwAt(padCentreX, c.padY);
        throwAt(padCentreX, c.padY);
        tick(100);
        ASSERT_EQ(Phase::Waiting, game.turnView().phase);
    }
    EXPECT_TRUE(log.wins.empty());
}

TEST_F(PracticePlayTest, TheMapComesWithTheThirtiethDartAndCoversTheBoardDuringThePause)
{
    const PracticeSession& session = practice->session();
    for (int turn = 0; turn < 9; ++turn) {
        turnAtT20(turn);
        EXPECT_FALSE(session.mapReady());
        tick(100);
    }
    EXPECT_EQ(27, session.dartsThrown());

    // The board as it is drawn without the map, at a point the map's colours cover.
    game.draw();
    const Rgb plainBoard = colourAt(game.backBuffer(), 240, 300);

    turnAtT20(9);
    ASSERT_TRUE(session.mapReady());
    EXPECT_EQ(Phase::Pause, game.turnView().phase);
    game.draw();
    EXPECT_EQ(colourAt(session.picture()->bitmap(), 240, 300),
              colourAt(game.backBuffer(), 240, 300));
    EXPECT_NE(plainBoard, colourAt(game.backBuffer(), 240, 300));

    // A tight spread at the treble 20: that is where to aim.
    const ExpectedScoreGrid& grid = session.grid();
    EXPECT_EQ((Target{Ring::Triple, 20}),
              Target::at(Point2{grid.bestX, grid.bestY}, game.currentSettings().rims));

    tick(100);
    ASSERT_EQ(Phase::Waiting, game.turnView().phase);
    game.draw();
    EXPECT_EQ(plainBoard, colourAt(game.backBuffer(), 240, 300))
        << "the next turn throws at the board again";
}

// The menu's "New game" starts practice again, not a match.
TEST_F(PracticePlayTest, ANewGameFromTheMenuIsStillPractice)
{
    throwAt(padCentreX, padT20Y);
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    ASSERT_TRUE(game.turnView().phase == Phase::Menu);
    press(KEY_ENTER);
    tick();
    ASSERT_FALSE(game.turnView().phase == Phase::Menu);
    for (int d = 0; d < 3; ++d)
        throwAt(padCentreX, padT20Y);
    EXPECT_EQ(501, game.player(0).score());
    tick(100);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(4, practice->session().dartsThrown());
}
