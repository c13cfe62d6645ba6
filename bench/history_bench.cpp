#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/match_events.h"
#include "engine/dartboard.h"
#include "engine/match_engine.h"
#include "engine/match_event.h"
#include "history/history_recorder.h"
#include "history/history_report.h"
#include "history/history_schema.h"

// The report over a history of 100,000 games. The history is made once, by the recorder
// itself (one transaction per turn, as in play), and kept in the build directory, since
// making it takes minutes.

namespace {

// Must stay a multiple of 20: history() records whole sessions of 20 games, so with another number
// the finished file would hold more games than this and never pass the check.
const int GAME_COUNT = 100000;
const char* const NAMES[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};

// A fixed sequence, so every build makes the same history.
struct Random {
    // Must not be zero: shifts and xors of zero stay zero, so the sequence would never move.
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits over 2^53, which a double holds exactly, so the result is at least 0 and
        // below 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

Landing landing(Ring ring, int sector)
{
    Landing l;
    l.ring = ring;
    // Sector 0 also gives a miss its 0 points, through sector times multiplier below.
    l.sector = ring == Ring::Bull || ring == Ring::OuterBull || ring == Ring::Miss ? 0 : sector;
    l.multiplier = ring == Ring::Triple ? 3 : ring == Ring::Double ? 2 : 1;
    l.points = ring == Ring::Bull ? 50 : ring == Ring::OuterBull ? 25 : l.sector * l.multiplier;
    return l;
}

// A fair club player: at the treble 20 from afar, at a double when one finishes, at a
// single to leave one otherwise.
Landing throwAt(int remaining, const X01Rules& rules, Random& random)
{
    const double r = random.next();
    if (!started(remaining, rules))
        return r < 0.3   ? landing(Ring::Double, 20)
               : r < 0.8 ? landing(Ring::Single, 20)
                         : landing(Ring::Miss, 0);
    if (remaining <= 40 && remaining % 2 == 0)
        return r < 0.3   ? landing(Ring::Double, remaining / 2)
               : r < 0.7 ? landing(Ring::Single, remaining / 2)
                         : landing(Ring::Miss, 0);
    if (remaining <= 60) {
        const int single = remaining > 40 ? remaining - 40 : 1;
        return r < 0.85 ? landing(Ring::Single, single > 20 ? 20 : single)
                        : landing(Ring::Single, 5);
    }
    return r < 0.2    ? landing(Ring::Triple, 20)
           : r < 0.75 ? landing(Ring::Single, 20)
           : r < 0.95 ? landing(Ring::Single, r < 0.85 ? 1 : 5)
                      : landing(Ring::Miss, 0);
}

// The board the bench's players throw at: each dart lands where throwAt chose.
class ChosenBoard : public Dartboard {
public:
    Landing next;
    Landing hit(int x, int y) override
    {
        (void)x;
        (void)y;
        return next;
    }
    int radius() const override { return 240; }
};

// A 640 x 480 screen's pad, over which the darts are let go about the treble 20.
const PadArea PAD{480, 240, 160, 480};

// One game played through the match engine, its observers' calls as the game makes them.
void playOne(HistoryRecorder& recorder, const X01Rules& rules, Random& random)
{
    MatchEngine engine;
    ChosenBoard board;
    engine.setBoard(&board);
    engine.setPad(PAD);
    PlaySettings settings;
    settings.rules = rules;
    // A window of two ticks, taken in one and let go in the next, and a short pause.
    settings.fps = 8;
    settings.difficulty = 0;
    engine.configure(settings);
    MatchEvents events;
    events.add(&recorder);
    engine.newGame();
    engine.hideMenu();
    while (true) {
        for (const MatchEvent& event : engine.events())
            events.tell(event);
        engine.clearEvents();
        const Phase phase = engine.flow().playPhase();
        if (phase == Phase::GameOver)
            return;
        PlayInput input;
        if (phase == Phase::Waiting) {
            input.pointer = PointerInput{PAD.x, PAD.y + PAD.size, 1};
        } else if (phase == Phase::DartInHand) {
            board.next = throwAt(engine.player(engine.currentPlayer()).score(), rules, random);
            input.pointer.x = PAD.x + 64 + static_cast<int>(random.next() * 32);
            input.pointer.y = PAD.y + 16 + static_cast<int>(random.next() * 32);
        }
        engine.tick(input);
    }
}

// The games in a kept history of this build's schema version; -1 for any other.
long long gamesIn(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long long games = -1;
    // With another schema version the condition is false for every row, so the count is 0; -1
    // remains when the file or its table cannot be read. Neither equals GAME_COUNT, so history()
    // rebuilds in both cases.
    const std::string count = "SELECT COUNT(*) FROM games WHERE (SELECT user_version FROM"
                              " pragma_user_version) = " +
                              std::to_string(HISTORY_SCHEMA_VERSION);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, count.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        games = sqlite3_column_int64(s, 0);
    // Both calls accept null, so this cleanup serves every point at which the chain above can
    // stop.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return games;
}

const std::string& history()
{
    static const std::string path = [] {
        const std::string dir = std::string(TARVELIN_BENCH_DIR) + "/history-100000";
        const std::string file = dir + "/history.sqlite3";
        if (gamesIn(file) == GAME_COUNT)
            return file;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Made under another name and renamed when whole, so a stopped run leaves no cache.
        const std::string making = dir + "/making.sqlite3";
        std::fprintf(stderr, "making a history of %d games in %s (once)...\n", GAME_COUNT,
                     dir.c_str());
        Random random;
        const X01Rules rules[] = {{501, false, true},
                                  {501, false, true},
                                  {301, false, true},
                                  {501, false, false},
                                  {301, true, true}};
        for (int g = 0; g < GAME_COUNT;) {
            // A session of 20 games between two of the players.
            HistorySession session;
            session.names[0] = NAMES[(g / 20) % 8];
            // The offset from the first name runs from 1 to 7, so nobody plays themselves. At g =
            // 340 the session number is 17: the first name is 17 % 8 = 1, Bob, and the second (17
            // + 1 + 2) % 8 = 4, Eve.
            session.names[1] = NAMES[(g / 20 + 1 + (g / 160) % 7) % 8];
            // Lives for one session, so the last recorder is gone before the file is renamed.
            HistoryRecorder recorder(making, session);
            if (!recorder.recording())
                std::abort();
            for (int i = 0; i < 20; ++i, ++g)
                playOne(recorder, rules[g % 5], random);
        }
        std::filesystem::rename(making, file);
        return file;
    }();
    return path;
}

void report(benchmark::State& state, const char* name)
{
    const std::string& path = history();
    std::FILE* out = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (printHistoryReport(path, name, out, stderr) != 0)
            state.SkipWithError("no report");
    }
    std::fclose(out);
}

void BM_HistoryReportOnePlayer(benchmark::State& state)
{
    report(state, "Cid");
}
BENCHMARK(BM_HistoryReportOnePlayer)->Unit(benchmark::kMillisecond);

void BM_HistoryReportEveryPlayer(benchmark::State& state)
{
    report(state, "");
}
BENCHMARK(BM_HistoryReportEveryPlayer)->Unit(benchmark::kMillisecond);

// One turn written as in play, in the tick that ends it: three darts and the player's
// figures in one transaction.
void BM_HistoryTurnWrite(benchmark::State& state)
{
    char dir[] = "/tmp/tarvelin-bench-history-XXXXXX";
    if (!mkdtemp(dir))
        std::abort();
    {
        HistoryRecorder recorder(std::string(dir) + "/history.sqlite3", HistorySession());
        // So high a start that the game does not end while it is timed: a turn takes off 3 points,
        // which leaves room for over 333 million turns.
        const X01Rules rules{1000000000, false, false};
        recorder.gameStarted(rules);
        DartEvent event;
        event.landing = landing(Ring::Single, 1);
        event.scoreAfter = rules.maxPoints;
        for (auto _ : state) {
            ++event.turn;
            for (event.dart = 1; event.dart <= 3; ++event.dart) {
                event.scoreBefore = event.scoreAfter;
                --event.scoreAfter;
                recorder.dartThrown(event);
            }
            recorder.turnEnded(0);
        }
        // Asked after the loop, so a recorder that stopped during the writes does not pass as a
        // fast result.
        if (!recorder.recording())
            state.SkipWithError("the history failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HistoryTurnWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
