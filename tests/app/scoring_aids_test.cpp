#include <allegro.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/match_session.h"
#include "app/scoring_aids.h"
#include "app/solo_play.h"
#include "hints/checkout_hint_overlay.h"
#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "settings/settings.h"
#include "stats/match_stats.h"
#include "support/call_log.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"
#include "support/sound_log.h"

namespace {

// Pad points (the pad is the board at a third, its centre the bull) on the default rims.
const int holderX = 559;
const int holderY = 440;
const int bullX = 560, bullY = 320;
const int singleOneX = 566, singleOneY = 301;
const int singleTwentyX = 560, singleTwentyY = 263;
const int doubleTwentyX = 560, doubleTwentyY = 248;

// The aids wired to a headless game that is played through Game::update, so the events
// they get are the ones the turn flow really sends.
class ScoringAidsTest : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        startHeadlessPlay();
        Settings chosen;
        loadSettings("darts.ini", chosen);
        chosen.maxPoints = 301;
        chosen.doubleOut = 1;
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game, chosen));
        GameSeam(game).player(game.turnView().currentPlayer).startTurn();
    }

    void TearDown() override
    {
        pendingKeys.clear();
        HistoryFixture::TearDown();
    }

    void tick(int count = 1) { tickGame(game, count); }

    void startNewGame()
    {
        press(KEY_ENTER);
        tick();
    }

    void throwAt(int x, int y)
    {
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }

    void passTurn() { tick(100); }

    Options allAids() const
    {
        Options options;
        options.hints = true;
        options.stats = true;
        options.playerNames[0] = "Ann";
        return options;
    }

    TempWorkDir dir;
    Game game;
};

TEST_F(ScoringAidsTest, TheHintFollowsTheDartsLeftInTheTurn)
{
    ScoringAids aids(game, allAids(), path, messages);
    ASSERT_NE(nullptr, aids.hints());
    startNewGame();
    GameSeam(game).player(0).remaining = 40;
    EXPECT_EQ("D20", aids.hints()->hint(game.turnView()));
    throwAt(singleOneX, singleOneY);  // 39 with two darts
    const std::string twoDarts = aids.hints()->hint(game.turnView());
    EXPECT_EQ(' ', twoDarts.at(twoDarts.size() - 4)) << twoDarts;  // a set-up dart, then a double
    EXPECT_EQ('D', twoDarts.at(twoDarts.size() - 3)) << twoDarts;
    throwAt(singleTwentyX, singleTwentyY);  // 19 with one dart: no double makes it
    EXPECT_EQ(19, game.player(0).score());
    EXPECT_EQ("leave 8", aids.hints()->hint(game.turnView()));
    throwAt(singleOneX, singleOneY);  // 18, the turn is over
    EXPECT_EQ("", aids.hints()->hint(game.turnView())) << "no darts left in the pause";
    passTurn();
    EXPECT_EQ(1, game.turnView().currentPlayer);
    EXPECT_EQ("", aids.hints()->hint(game.turnView())) << "player 2 is at 301";
    GameSeam(game).player(1).remaining = 32;
    EXPECT_EQ("D16", aids.hints()->hint(game.turnView()));
}

TEST_F(ScoringAidsTest, StatsAndHistoryHearEveryDartTurnBustAndWin)
{
    ScoringAids aids(game, allAids(), path, messages);
    ASSERT_NE(nullptr, aids.stats());
    ASSERT_NE(nullptr, aids.recorder());
    ASSERT_TRUE(aids.recorder()->recording()) << messageText();
    startNewGame();
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);  // 151
    EXPECT_EQ(150, aids.stats()->game(0).lastTurnTotal) << "the third dart ends the turn";
    passTurn();
    throwAt(singleOneX, singleOneY);
    throwAt(bullX, bullY);
    throwAt(singleOneX, singleOneY);  // 249
    passTurn();
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);  // 151 - 150 = 1: a bust, back to 151
    EXPECT_EQ(151, game.player(0).score());
    EXPECT_EQ(6, aids.stats()->game(0).darts);
    EXPECT_EQ(150, aids.stats()->game(0).points) << "a bust turn scores nothing";
    EXPECT_EQ(0, aids.stats()->game(0).lastTurnTotal);
    passTurn();
    throwAt(singleOneX, singleOneY);
    throwAt(singleOneX, singleOneY);
    throwAt(singleOneX, singleOneY);
    passTurn();
    // The history's chain of scores breaks here, on purpose.
    GameSeam(game).player(0).remaining = 40;
    throwAt(singleTwentyX, singleTwentyY);
    throwAt(doubleTwentyX, doubleTwentyY);  // 20 left: a miss of D10, it lands on D20 and busts
    EXPECT_EQ(40, game.player(0).score());
    passTurn();
    throwAt(singleOneX, singleOneY);
    throwAt(singleOneX, singleOneY);
    throwAt(singleOneX, singleOneY);
    passTurn();
    throwAt(doubleTwentyX, doubleTwentyY);  // checkout on the first dart of the turn
    ASSERT_EQ(Phase::GameOver, game.turnView().phase);

    const PlayerGameStats& ann = aids.stats()->game(0);
    EXPECT_TRUE(ann.won);
    EXPECT_EQ(4, ann.turns) << "the winning turn ends once, though it is told twice";
    EXPECT_EQ(10, ann.darts);  // 3 + 3 (bust) + 3 (a bust of two darts counts three) + 1
    EXPECT_EQ(1, ann.checkoutHits);
    EXPECT_EQ(40, ann.lastTurnTotal);

    EXPECT_EQ(1, queryNumber("SELECT count(*) FROM games"));
    EXPECT_EQ(0, queryNumber("SELECT winner FROM games"));
    EXPECT_EQ(
        1, queryNumber("SELECT count(*) FROM games WHERE player1 = 'Ann' AND player2 = 'Player 2'"
                       " AND max_points = 301 AND double_out = 1 AND double_in = 0"));
    EXPECT_EQ(18, queryNumber("SELECT count(*) FROM darts"));
    EXPECT_EQ(2, queryNumber("SELECT count(*) FROM darts WHERE bust = 1"));
    // Every dart numbered 1..3 within a turn counted from 1 for each player.
    EXPECT_EQ(0, queryNumber("SELECT count(*) FROM darts d WHERE d.dart > 1 AND NOT EXISTS"
                             " (SELECT 1 FROM darts e WHERE e.player = d.player AND e.turn = d.turn"
                             " AND e.dart = d.dart - 1)"));
    EXPECT_EQ(4, queryNumber("SELECT max(turn) FROM darts WHERE player = 0"));
    EXPECT_EQ(3, queryNumber("SELECT max(turn) FROM darts WHERE player = 1"));
    EXPECT_EQ(1, queryNumber("SELECT count(*) FROM darts WHERE player = 0 AND turn = 4 AND dart = 1"
                             " AND ring = 'double' AND sector = 20 AND points = 40"
                             " AND score_before = 40 AND score_after = 0"));
    EXPECT_EQ(1, queryNumber("SELECT won FROM game_players WHERE name = 'Ann'"));

    // A new game after the result: the figures start again and nothing is written for it
    // until a turn is whole.
    pendingKeys.push_back(KEY_SPACE << 8);
    tick();
    EXPECT_EQ(0, aids.stats()->game(0).darts);
    EXPECT_EQ(1, aids.stats()->record(0).wins);
    throwAt(bullX, bullY);
    EXPECT_EQ(1, queryNumber("SELECT count(*) FROM games"));
    EXPECT_EQ("", messageText());
}

TEST_F(ScoringAidsTest, OnlyWhatTheOptionsAskForIsMade)
{
    Options plain;
    plain.history = false;
    {
        ScoringAids aids(game, plain, path, messages);
        EXPECT_EQ(nullptr, aids.hints());
        EXPECT_EQ(nullptr, aids.stats());
        EXPECT_EQ(nullptr, aids.statsOverlay());
        EXPECT_EQ(nullptr, aids.recorder());
        EXPECT_EQ(nullptr, aids.caller());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The session writes its rows, and practice reads its earlier darts, where the options
// say; only when they name no file is that the player's own history.
TEST_F(ScoringAidsTest, ASessionKeepsItsRowsInTheHistoryItsOptionsName)
{
    const std::string own = path;
    const std::string elsewhere = root + "/cache/tarvelin/replay-history.sqlite3";
    const struct {
        const char* name;
        std::string given;
        std::string written;
        std::string untouched;
    } cases[] = {
        {"none named", "", own, elsewhere},
        {"a file named", elsewhere, elsewhere, own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root + "/data");
        std::filesystem::remove_all(root + "/cache");
        Options options = allAids();
        options.historyFile = c.given;
        {
            MatchSession session(game, options, messages);
            ASSERT_NE(nullptr, session.aids().recorder());
            ASSERT_TRUE(session.aids().recorder()->recording()) << messageText();
            startNewGame();
            for (int d = 0; d < 3; ++d)
                throwAt(bullX, bullY);
            passTurn();
        }
        path = c.written;
        EXPECT_EQ(3, queryNumber("SELECT count(*) FROM darts WHERE points = 50"));
        EXPECT_FALSE(std::filesystem::exists(c.untouched));
    }
    path = own;
    EXPECT_EQ("", messageText());
}

struct CallerCase {
    const char* name;
    bool asked;
    std::vector<std::string> heard;
};

class ScoringAidsCallerTest : public ScoringAidsTest, public ::testing::WithParamInterface<CallerCase> {};

// Through the turn flow: the turn of three bulls is called after its last dart, in the
// pause, and player 2 on 40 is told what they require as their turn starts, when the caller
// is asked for; nothing is said when it is not.
TEST_P(ScoringAidsCallerTest, TheTurnIsCalledAfterItsLastDartOnlyWithTheCaller)
{
    writeDatafile("caller.dat", voicePieces());
    loadSevenSounds();
    CallLog log;
    Options options = allAids();
    options.caller = GetParam().asked;
    ScoringAids aids(game, options, path, messages);
    EXPECT_EQ(GetParam().asked, aids.caller() != nullptr);
    startNewGame();
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);
    throwAt(bullX, bullY);
    EXPECT_TRUE(log.heard().empty()) << "called with the last dart's sound";
    GameSeam(game).player(1).remaining = 40;
    passTurn();
    tick(2);
    EXPECT_EQ(1, game.turnView().currentPlayer);
    std::vector<std::string> heard;
    for (const HeardCall& call : log.heard())
        heard.push_back(call.words);
    EXPECT_EQ(GetParam().heard, heard);
}

INSTANTIATE_TEST_SUITE_P(
    Asked, ScoringAidsCallerTest,
    ::testing::Values(CallerCase{"on", true, {"one hundred and, fifty", "you require, forty"}},
                      CallerCase{"off", false, {}}),
    [](const ::testing::TestParamInfo<CallerCase>& info) { return std::string(info.param.name); });

// A session's history is made by its first dart: a game played into the menu and closed
// without a dart leaves no file, and the first turn's rows are there when that turn ends.
TEST_F(ScoringAidsTest, TheHistoryIsMadeByTheFirstDartNotAtStart)
{
    {
        MatchSession session(game, allAids(), messages);
        ASSERT_NE(nullptr, session.aids().recorder());
        startNewGame();
        tick(50);
        EXPECT_FALSE(std::filesystem::exists(path)) << "no dart yet";
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/data")) << "closed before a dart";
    {
        MatchSession session(game, allAids(), messages);
        startNewGame();
        for (int d = 0; d < 3; ++d)
            throwAt(bullX, bullY);
        passTurn();
        EXPECT_EQ(3, queryNumber("SELECT count(*) FROM darts WHERE points = 50"))
            << "written at the turn's end";
        throwAt(singleOneX, singleOneY);
    }
    EXPECT_EQ(3, queryNumber("SELECT count(*) FROM darts"));
    EXPECT_EQ("", messageText());
}

// A solo game's visit is called by its points, as a practice visit is, and no X01 finish is
// required of its score: three bulls at Bob's 27's D1 are "one hundred and fifty", and 25
// left is no "you require".
TEST_F(ScoringAidsTest, ASoloGameIsCalledAsPracticeIs)
{
    writeDatafile("caller.dat", voicePieces());
    loadSevenSounds();
    CallLog log;
    Options options;
    options.game = GameKind::Bobs27;
    options.caller = true;
    options.history = false;
    SoloPlay solo(game, options);
    ScoringAids aids(game, options, path, messages);
    startNewGame();
    for (int d = 0; d < 3; ++d)
        throwAt(bullX, bullY);
    EXPECT_EQ(25, game.turnView().scores[0]);
    passTurn();
    tick(2);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    std::vector<std::string> heard;
    for (const HeardCall& call : log.heard())
        heard.push_back(call.words);
    EXPECT_EQ((std::vector<std::string>{"one hundred and, fifty"}), heard);
}

}  // namespace
