#include "history/history_report.h"
#include "history/history_schema.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "stats/worked_games.h"
#include "support/played_cricket.h"
#include "support/played_game.h"

namespace {

// The helpers are public because the functions in NothingCase lie outside the class and call
// record() through a reference.
class HistoryReportTest : public HistoryFixture {
public:
    // Plays the worked games with these indexes, Ann against Bob.
    void record(const std::vector<int>& games, bool practice = false)
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.names[1] = "Bob";
        session.practice = practice;
        // The recorder is local, so it is destroyed when record() returns, before report() opens
        // the same path.
        HistoryRecorder recorder(path, session, messages);
        // Indexes count from 0 while the comments below number the games from 1: record({0, 2})
        // plays worked games 1 and 3.
        for (int g : games)
            playGame(workedGames()[g].rules, workedGames()[g].turns, &recorder);
    }

    struct Printed {
        int status;
        std::string out, err;
    };

    Printed report(const std::string& name)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        // A braced list is evaluated from left to right, so the report has finished writing before
        // either stream is read back.
        Printed p{printHistoryReport(path, name, out, err), read(out), read(err)};
        std::fclose(out);
        std::fclose(err);
        return p;
    }

    static std::string read(std::FILE* f)
    {
        std::string text;
        // Writing left the position at the end of the text; without going back the loop would read
        // nothing.
        std::rewind(f);
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(f)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
};

// Worked games 1 and 3, in one session: Ann wins both, in 10 and 8 darts (the second has
// a bust on a turn's first dart, which counts three), with 402 points in 18 darts, 382 in
// her 17 first-nine darts, 2 finishes from 6 checkout darts, and of them two at a double:
// D2 (missed, a bust) and D10 (the finish).
const char* const ANN = "Ann\n"
                        "                          all time     last 10     session\n"
                        "  games                          2           2           2\n"
                        "  wins                           2           2           2\n"
                        "  three-dart average         67.00       67.00       67.00\n"
                        "  first-nine average         67.41       67.41       67.41\n"
                        "  checkout percentage        33.3%       33.3%       33.3%\n"
                        "  at a double              1/2 50%     1/2 50%     1/2 50%\n"
                        "  100+                           1           1           1\n"
                        "  140+                           0           0           0\n"
                        "  180                            1           1           1\n"
                        "  best leg (darts)               8           8           8\n"
                        "  darts per leg won           9.00        9.00        9.00\n"
                        "  D10                     1/1 100%    1/1 100%    1/1 100%\n"
                        "  D2                        0/1 0%      0/1 0%      0/1 0%\n";
// 107 points in 15 darts, never at a finish.
const char* const BOB = "Bob\n"
                        "                          all time     last 10     session\n"
                        "  games                          2           2           2\n"
                        "  wins                           0           0           0\n"
                        "  three-dart average         21.40       21.40       21.40\n"
                        "  first-nine average         21.40       21.40       21.40\n"
                        "  checkout percentage            -           -           -\n"
                        "  at a double                    -           -           -\n"
                        "  100+                           0           0           0\n"
                        "  140+                           0           0           0\n"
                        "  180                            0           0           0\n"
                        "  best leg (darts)               -           -           -\n"
                        "  darts per leg won              -           -           -\n";
// The last line says how the figures are counted.
const std::string CONVENTION =
    "\nA bust turn is three darts and no points; the first nine, a leg's first 3 turns.\n";

TEST_F(HistoryReportTest, OnePlayersRecord)
{
    record({0, 2});
    const Printed p = report("Ann");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, ANN + CONVENTION);
    EXPECT_EQ(p.err, "");
}

TEST_F(HistoryReportTest, WithoutANameEveryPlayerByName)
{
    record({0, 2});
    const Printed p = report("");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, std::string(ANN) + "\n" + BOB + CONVENTION);
}

TEST_F(HistoryReportTest, TheLastTenAreTheNewestGames)
{
    // Two 8-dart wins, then ten 10-dart wins at 90.3.
    record({2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string out = report("Ann").out;
    EXPECT_NE(out.find("  games                         12          10          12\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  best leg (darts)               8          10           8\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  three-dart average    " /* 3212 in 116 darts */
                       "     83.07       90.30       83.07\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  180                           10          10          10\n"),
              std::string::npos)
        << out;
}

TEST_F(HistoryReportTest, AnUnfinishedGameCountsItsWholeTurnsButNoWin)
{
    record({1});  // Ann 116 points in the 9 darts of her whole turns, Bob 393 in 9
    const std::string out = report("Bob").out;
    EXPECT_NE(out.find("  wins                           0           0           0\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  three-dart average        131.00      131.00      131.00\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  140+                           2           2           2\n"),
              std::string::npos)
        << out;
}

// A name that once cleared the screen and coloured the report reaches the terminal escaped.
TEST_F(HistoryReportTest, NamesAreEscapedForTheTerminal)
{
    HistorySession session;
    session.names[0] = "\x1b[2J\x1b[31mAnn\nBob\xff";
    {
        HistoryRecorder recorder(path, session, messages);
        playGame(workedGames()[0].rules, workedGames()[0].turns, &recorder);
    }
    const Printed p = report(session.names[0]);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out.substr(0, p.out.find('\n')), "\\x1b[2J\\x1b[31mAnn\\x0aBob\xef\xbf\xbd");
    EXPECT_EQ(p.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(lineCount(p.out), 17);  // 13 of the record, two doubles, a gap and the convention
}

// The report only reads: in a folder it may not write it still reads the history, and it
// leaves no log or shared-memory file beside it, with or without a game writing.
TEST_F(HistoryReportTest, ReadsWithoutWritingAndLeavesNothingBehind)
{
    record({0, 2});
    const std::string folder = root + "/data/tarvelin";
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            found.push_back(e.path().filename().string());
        return found;
    };
    ASSERT_EQ(std::vector<std::string>{"history.sqlite3"}, names());
    EXPECT_EQ(report("Ann").out, ANN + CONVENTION);
    EXPECT_EQ(std::vector<std::string>{"history.sqlite3"}, names());

    // An unprivileged reader of a folder it cannot write (root writes every folder).
    ASSERT_EQ(0, chmod(root.c_str(), 0755));
    ASSERT_EQ(0, chmod((root + "/data").c_str(), 0755));
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        alarm(10);  // a hang ends the child, not the test
        const Printed p = report("Ann");
        _exit(p.status == 0 && p.out == ANN + CONVENTION && p.err.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "runs as an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(0, chmod(folder.c_str(), 0700));
    ASSERT_EQ(0, chmod(path.c_str(), 0600));

    // With a game writing, its latest turns are read from its log, which it keeps.
    HistorySession session;
    session.names[0] = "Cid";
    HistoryRecorder recorder(path, session, messages);
    playGame(workedGames()[0].rules, workedGames()[0].turns, &recorder);
    EXPECT_EQ(report("Cid").status, 0);
    const std::vector<std::string> during = names();
    EXPECT_EQ(3u, during.size());
}

// A history of the first schema, in a folder the reader cannot write, is read as it is:
// before, the report brought it up to date in place and failed with "attempt to write a
// readonly database". Its file is left at the first schema until a game next opens it.
TEST_F(HistoryReportTest, AHistoryOfTheFirstSchemaIsReadWithoutWriting)
{
    const std::string folder = root + "/data/tarvelin";
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const Status migrated = migrateHistory(db, 1);
    ASSERT_TRUE(migrated.ok()) << migrated.error();
    // A game as the first schema wrote it: Ann's one bull, a win.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO games VALUES (1, '2026-01-01T00:00:00Z', 50, 0, 0,"
                           " 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann', 'Bob', 0);"
                           "INSERT INTO game_players VALUES (1, 0, 'Ann', 1, 50, 1, 50, 1, 1, 0,"
                           " 0, 0, 50, 1);"
                           "INSERT INTO darts VALUES (1, 0, 1, 1, 0.0, 0.0, 'bull', 0, 50, 50, 0,"
                           " 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string ann = "Ann\n"
                            "                          all time     last 10     session\n"
                            "  games                          1           1           -\n"
                            "  wins                           1           1           -\n"
                            "  three-dart average        150.00      150.00           -\n"
                            "  first-nine average        150.00      150.00           -\n"
                            "  checkout percentage       100.0%      100.0%           -\n"
                            "  at a double                    -           -           -\n"
                            "  100+                           0           0           -\n"
                            "  140+                           0           0           -\n"
                            "  180                            0           0           -\n"
                            "  best leg (darts)               1           1           -\n"
                            "  darts per leg won           1.00        1.00           -\n"
                            "\n"
                            "A bust turn is three darts and no points; the first nine, a leg's "
                            "first 3 turns.\n";

    ASSERT_EQ(0, chmod(root.c_str(), 0755));
    ASSERT_EQ(0, chmod((root + "/data").c_str(), 0755));
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        alarm(10);
        const Printed p = report("Ann");
        _exit(p.status == 0 && p.out == ann && p.err.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "runs as an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(0, chmod(folder.c_str(), 0700));
    ASSERT_EQ(0, chmod(path.c_str(), 0600));

    // Where it could write, it writes nothing either.
    const Printed p = report("Ann");
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out, ann);
    EXPECT_EQ(queryNumber("PRAGMA user_version"), 1);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"history.sqlite3"}, names);
}

// Matches of more than one leg are counted beside their legs, which are games; a match
// not yet won is played but not won.
TEST_F(HistoryReportTest, MatchesAreCountedBesideTheirLegs)
{
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.names[1] = "Bob";
        HistoryRecorder recorder(path, session, messages);
        const std::vector<std::vector<int>> matches = {{0, 2}, {0, 1}};
        for (const std::vector<int>& legs : matches) {
            recorder.matchStarted({2, 0});
            for (int g : legs) {
                const PlayedGame played =
                    playGame(workedGames()[g].rules, workedGames()[g].turns, &recorder);
                if (played.winner >= 0 && g == legs.back())
                    recorder.matchWon(played.winner);
            }
        }
        recorder.matchStarted({1, 0});  // a single game: no match to count
        playGame(workedGames()[2].rules, workedGames()[2].turns, &recorder);
    }
    const std::string ann = report("Ann").out;
    EXPECT_NE(ann.find("  games                          5           5           5\n"
                       "  wins                           4           4           4\n"
                       "  matches                        2           2           2\n"
                       "  match wins                     1           1           1\n"
                       "  three-dart average"),
              std::string::npos)
        << ann;
    const std::string bob = report("Bob").out;
    EXPECT_NE(bob.find("  matches                        2           2           2\n"
                       "  match wins                     0           0           0\n"),
              std::string::npos)
        << bob;
}

// The session column counts the player's latest run of the game alone; games recorded
// before sessions were kept have none, and that column shows nothing to count.
TEST_F(HistoryReportTest, TheSessionIsTheLatestRun)
{
    record({0});
    record({2, 2});  // 101 straight out twice: 202 points in 16 darts, no darts at a double
    std::string out = report("Ann").out;
    EXPECT_NE(out.find("  games                          3           3           2\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  three-dart average         58.04       58.04       37.88\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  D10                     1/1 100%    1/1 100%           -\n"),
              std::string::npos)
        << out;
    ASSERT_GT(queryNumber("UPDATE games SET session = NULL RETURNING 1"), 0);
    out = report("Ann").out;
    EXPECT_NE(out.find("  games                          3           3           -\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  D10                     1/1 100%    1/1 100%           -\n"),
              std::string::npos)
        << out;
}

struct NothingCase {
    const char* what;
    // Sets up the history for the case and may change name, which starts empty and so asks for
    // every player.
    void (*make)(HistoryReportTest&, std::string& name);
    const char* said;
};

TEST_F(HistoryReportTest, NothingToReport)
{
    const NothingCase cases[] = {
        {"no history yet", [](HistoryReportTest&, std::string&) {}, "no games in the history yet"},
        {"a name not in it",
         [](HistoryReportTest& t, std::string& name) {
             t.record({0});
             name = "Cid";
         },
         "no games of \"Cid\" in the history"},
        {"practice only", [](HistoryReportTest& t, std::string&) { t.record({0}, true); },
         "no games in the history yet"},
        {"damaged",
         [](HistoryReportTest& t, std::string&) {
             std::filesystem::create_directories(t.root + "/data/tarvelin");
             std::ofstream(t.path) << std::string(5000, '#');
         },
         "file is not a database"},
        {"newer",
         [](HistoryReportTest& t, std::string&) {
             t.record({0});
             sqlite3* db = nullptr;
             sqlite3_open(t.path.c_str(), &db);
             const std::string newer =
                 "PRAGMA user_version = " + std::to_string(HISTORY_SCHEMA_VERSION + 1);
             sqlite3_exec(db, newer.c_str(), nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "newer tarvelin"},
        // Before, taken for a history without tables: "no games in the history yet".
        {"of a schema version below zero",
         [](HistoryReportTest& t, std::string&) {
             t.record({0});
             sqlite3* db = nullptr;
             sqlite3_open(t.path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version = -1", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "damaged (its schema version reads -1)"},
        // Before, the report opened it and waited for a writer for ever.
        {"a FIFO",
         [](HistoryReportTest& t, std::string&) {
             std::filesystem::create_directories(t.root + "/data/tarvelin");
             mkfifo(t.path.c_str(), 0600);
         },
         "not a regular file"},
        // Before, a row without a name (a damaged page reads as one too) ended the report
        // with std::logic_error; found by fuzz/history_read_fuzz.cpp.
        {"a row without a name",
         [](HistoryReportTest& t, std::string&) {
             t.record({0});
             sqlite3* db = nullptr;
             sqlite3_open(t.path.c_str(), &db);
             // The same columns without their constraints, as another program might leave.
             sqlite3_exec(db,
                          "DROP TABLE game_players;"
                          "CREATE TABLE game_players (game, player, name, darts, points,"
                          " first_nine_darts, first_nine_points, checkout_darts, checkout_hits,"
                          " tons, ton_forties, one_eighties, highest_turn, won);"
                          "INSERT INTO game_players VALUES (1, 0, NULL, 3, 60, 3, 60, 0, 0, 0,"
                          " 0, 0, 60, 0);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "no games in the history yet"},
        {"a name of escapes not in it",
         [](HistoryReportTest& t, std::string& name) {
             t.record({0});
             name = "\x1b[2J\x1b[31mCid\n";
         },
         "no games of \"\\x1b[2J\\x1b[31mCid\\x0a\" in the history"},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::string name;
        c.make(*this, name);
        const Printed p = report(name);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(lineCount(p.err), 1) << p.err;
        EXPECT_NE(p.err.find(c.said), std::string::npos) << p.err;
    }
}

// A Cricket game is in the history but not in the X01 record: its darts count in no
// average and its win in no games or wins.
TEST_F(HistoryReportTest, CricketGamesLeaveTheX01RecordAsItWas)
{
    record({0, 2});
    const Printed before = report("Ann");
    ASSERT_EQ(before.out.compare(0, std::string(ANN).size(), ANN), 0) << before.out;
    const Printed bobBefore = report("Bob");
    {
        HistorySession session;
        session.names[0] = "Ann";
        session.names[1] = "Bob";
        session.game = GameKind::Cricket;
        HistoryRecorder recorder(path, session, messages);
        ASSERT_EQ(playCricket({{"T20", "T19", "T18"}, {"M"}, {"T17", "T16", "T15"}, {"S1"},
                               {"B", "O"}},
                              recorder),
                  0);
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE game = 'cricket' AND winner = 0"), 1);
    EXPECT_EQ(report("Ann").out, before.out);
    EXPECT_EQ(report("Bob").out, bobBefore.out);
}

}  // namespace
