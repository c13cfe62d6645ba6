#include "app/session_recording.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/live_ticks.h"
#include "history/history_name.h"
#include "replay/replay_ticks.h"
#include "replay/tick_recorder.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"

TEST(SessionRecording, TheCommandLineIsKeptWithoutTheRecordingAndTheLaunchersFolder)
{
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> kept;
    } cases[] = {
        {{"tarvelin"}, {}},
        {{"tarvelin", "--record", "g.tvr", "--take-backs"}, {"--take-backs"}},
        {{"tarvelin", "--stats", "--record=g.tvr", "--player1", "Ann"}, {"--stats", "--player1", "Ann"}},
        {{"tarvelin", "--play-in", "/x", "--computer", "2", "--record", "/x/g.tvr"}, {"--computer", "2"}},
        {{"tarvelin", "--play-in=/x", "--legs", "3"}, {"--legs", "3"}},
        // A name is a name, even one that reads like the option.
        {{"tarvelin", "--player1", "--record"}, {"--player1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, recordedArguments(c.given));
}

TEST(SessionRecording, ARecordingPlaysOnlyAGameItsCommandLineStarts)
{
    const struct {
        std::vector<std::string> arguments;
        bool plays;
        const char* said;
    } cases[] = {
        {{}, true, ""},
        {{"--take-backs", "--game", "cricket"}, true, ""},
        {{"--computer", "9"}, false, "its command line is refused: --computer takes a level"},
        {{"--host"}, false, "starts no game"},
        {{"--report"}, false, "starts no game"},
        {{"--version"}, false, "starts no game"},
        {{"--record", "again.tvr"}, false, "starts no game"},
        {{"--replay", "again.tvr"}, false, "starts no game"},
    };
    for (const auto& c : cases) {
        Recording recording;
        recording.seed = 1234;
        recording.arguments = c.arguments;
        SCOPED_TRACE(c.said);
        const Result<Options> options = optionsOfRecording(recording);
        EXPECT_EQ(c.plays, options.ok());
        EXPECT_NE(std::string::npos, options.error().find(c.said)) << options.error();
        if (c.plays) {
            EXPECT_EQ(1234u, options.value().seed.value_or(0));
        }
    }
}

// A replay's rows go to a history of its own, under the cache, never the player's; a game
// recorded without a history is replayed without one.
TEST(SessionRecording, AReplayKeepsItsRowsApartFromThePlayersHistory)
{
    TempWorkDir dir;
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string savedCache = oldCache ? oldCache : "";
    setenv("XDG_CACHE_HOME", (dir.path() + "/cache").c_str(), 1);
    const struct {
        std::vector<std::string> arguments;
        bool history;
    } cases[] = {
        {{"--player1", "Ann"}, true},
        {{"--no-history"}, false},
    };
    for (const auto& c : cases) {
        Recording recording;
        recording.arguments = c.arguments;
        const Result<Options> recorded = optionsOfRecording(recording);
        ASSERT_TRUE(recorded.ok()) << recorded.error();
        const Options& options = recorded.value();
        EXPECT_EQ(c.history, options.history);
        EXPECT_EQ(dir.path() + "/cache/tarvelin/replay-history.sqlite3", options.historyFile);
        EXPECT_NE(historyPath(), options.historyFile);
    }
    if (oldCache)
        setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

namespace {

const int holderX = 559;
const int holderY = 440;

// The game's state a replay must reach again.
std::string stateOf(Game& game)
{
    std::ostringstream s;
    const TurnView view = game.turnView();
    s << game.player(0).score() << " " << game.player(1).score() << " " << view.currentPlayer
      << " " << view.points << " " << view.turnTotal << " " << game.player(0).dartsLeft() << " "
      << static_cast<int>(view.phase) << " menu " << (view.phase == Phase::Menu);
    BITMAP* board = GameSeam(game).board().bitmap.get();
    long sum = 0;
    for (int y = 0; y < board->h; y += 3)
        for (int x = 0; x < board->w; x += 3)
            sum = sum * 31 + getpixel(board, x, y);
    s << " board " << sum;
    return s.str();
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// A game played with the mouse and keys through the recorder, then replayed into a fresh
// game: every tick's input came through the recording, so the play is the same.
TEST(SessionRecording, AReplayedGameEndsWhereThePlayedOneDid)
{
    TempWorkDir dir;
    startHeadlessPlay();
    std::string played;
    const std::string path = dir.path() + "/game.tvr";
    {
        Options options;
        options.takeBacks = true;
        options.seed = 77;
        Game game(options);
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        LiveTicks live;
        {
            TickRecorder recorder(live, path, recordingHead(options, game.currentSettings(), {"--take-backs"}, ""));
            ASSERT_EQ("", recorder.problem());
            game.setTickSource(&recorder);
            GameSeam(game).player(game.turnView().currentPlayer).startTurn();
            press(KEY_DOWN);  // typed in the menu, and Enter on "New game" after it
            press(KEY_UP);
            press(KEY_ENTER);
            tickGame(game, 1);
            const int spots[][2] = {{560, 320}, {600, 320}, {520, 320}, {566, 301}};
            for (const auto& spot : spots) {
                pointer(holderX, holderY, 1);
                tickGame(game, 1);
                pointer(spot[0], spot[1], 0);
                tickGame(game, 3);
            }
            // The fourth came in the pause and was not thrown; the third is taken back there.
            key[KEY_BACKSPACE] = 1;
            tickGame(game, 2);
            key[KEY_BACKSPACE] = 0;
            tickGame(game, 120);
            played = stateOf(game);
            game.setTickSource(nullptr);
        }
    }
    const Result<Recording> decoded = Recording::decode(readAll(path));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const Result<Options> recorded = optionsOfRecording(decoded.value());
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    const Options& options = recorded.value();
    // The live input now says something else altogether: the replay must not hear it.
    pointer(holderX, holderY, 1);
    key[KEY_ESC] = 1;
    Game again(options);
    // As a replay plays: by the recording's settings, not by a "darts.ini".
    ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(again, decoded.value().settings));
    ReplayTicks ticks(decoded.value());
    again.setTickSource(&ticks);
    GameSeam(again).player(again.turnView().currentPlayer).startTurn();
    int count = 0;
    while (!again.update())
        ++count;
    key[KEY_ESC] = 0;
    EXPECT_EQ(static_cast<int>(decoded.value().tickCount), count);
    EXPECT_EQ(played, stateOf(again));
    EXPECT_EQ(0u, played.find("433 501 0 18 68 1 ")) << "played, a dart taken back: " << played;
}
