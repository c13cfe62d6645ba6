/*
 * Plays solo games from strings of darts into a history database, then checks the stored rows with
 * SQL and the printed report as text. Each call of record is a run of its own on the same file, so
 * game ids and results build up within a test. One test first builds a database of schema 4 by
 * hand and lets the next recorder upgrade it, comparing dumps of the tables from before and after.
 * The expected numbers follow from the dart strings, so a change to a string means working them
 * out again.
 */
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "history/history_fixture.h"
#include "history/history_recorder.h"
#include "history/history_report.h"
#include "history/history_schema.h"
#include "rules/around_the_clock.h"
#include "rules/bobs_27.h"
#include "rules/one_two_one.h"
#include "support/played_cricket.h"
#include "support/played_solo.h"

namespace {

// Each copy ends in a space, so more darts can be appended directly: repeated("MISS", 2) is "MISS
// MISS ".
std::string repeated(const std::string& darts, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += darts + " ";
    return all;
}

// Hits 1 to 20 in order with 20 darts and ends in a space. The bull is left for the caller, whose
// added darts decide the result.
std::string clockRound()
{
    std::string all;
    for (int n = 1; n <= 20; ++n)
        all += "S" + std::to_string(n) + " ";
    return all;
}

class SoloHistoryTest : public HistoryFixture {
public:
    // Plays `darts` as `name`'s game of `kind` in a run of its own; whether it ended.
    bool record(SoloGame& game, GameKind kind, const std::string& darts,
                const std::string& name = "Ann")
    {
        HistorySession session;
        session.names[0] = name;
        session.game = kind;
        // The recorder outlives the game and is destroyed as record returns, so the queries that
        // follow run after it has gone.
        HistoryRecorder recorder(path, session, messages);
        return playSolo(game, darts, recorder);
    }

    // Every row of a table, every column quoted, in the order of `order`.
    std::string rows(const std::string& table, const std::string& order)
    {
        sqlite3* db = nullptr;
        std::string text;
        sqlite3_stmt* s = nullptr;
        // `table` is pasted in as SQL, so a caller can add a condition to the name, as in "darts
        // WHERE game <> 10".
        const std::string sql = "SELECT * FROM " + table + " ORDER BY " + order;
        // A failed open or prepare gives an empty text and no test failure; the migration test's
        // count of three lines guards the games dump against that.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    const unsigned char* v = sqlite3_column_text(s, c);
                    // SQLite returns a null pointer for an SQL NULL. Each value, the last one too,
                    // is followed by a comma, which the migration test relies on when it appends
                    // "NULL," to a row.
                    text += v ? reinterpret_cast<const char*>(v) : "NULL";
                    text += ",";
                }
                text += "\n";
            }
        }
        // The statement goes first, because sqlite3_close refuses a connection that still has one
        // open. Both calls accept null, so the failure paths need no case of their own.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return text;
    }

    // Captures the report through a temporary file, since printHistoryReport writes to a FILE. An
    // empty name asks for all players. What goes to `err` is dropped.
    std::string report(const std::string& name)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        printHistoryReport(path, name, out, err);
        std::string text;
        // The position is at the end after printing, and C requires a repositioning or flush
        // between writing and reading a stream.
        std::rewind(out);
        // `c` is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(out)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(out);
        std::fclose(err);
        return text;
    }
};

// Each solo game is one row of mode 'solo' for player 1 alone, with its game, its finish
// (winner 0) and its result, every dart with the game's score before and after, and no
// X01 figures.
TEST_F(SoloHistoryTest, EachSoloGameIsKeptWithItsResult)
{
    AroundTheClock clock;
    Bobs27 bobs;
    OneTwoOne oneTwoOne;
    // Clock: 20 singles, a miss and the outer bull make 22 darts, which is the result. Bob's 27:
    // one D1 gives 27 + 2 = 29, then missing D2 to D6 takes off 4, 6, 8, 10 and 12, leaving 25,
    // 19, 11, 1 and -11. 121: two T20 leave 1, which is the bust; after 79 misses 60 + 57 + 4
    // takes out 121, the last dart going from 4 to 0, with 2 + 79 + 3 = 84 darts.
    const struct {
        SoloGame& game;
        GameKind kind;
        const char* name;
        std::string darts;
        int result;
        int dartCount;
        int lastBefore, lastAfter;  // the last dart's scores
        int busts;
    } cases[] = {
        {clock, GameKind::AroundTheClock, "around-the-clock", clockRound() + "MISS OUTER", 22, 22,
         25, 0, 0},
        {bobs, GameKind::Bobs27, "bobs-27", "D1 MISS MISS " + repeated("MISS MISS MISS", 5), -11,
         18, 1, -11, 0},
        {oneTwoOne, GameKind::OneTwoOne, "121", "T20 T20 " + repeated("MISS", 79) + "T20 T19 D2",
         121, 84, 4, 0, 1},
    };
    // Counts along with the ids: the history starts empty, so the first game recorded has id 1.
    long long game = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(record(c.game, c.kind, c.darts));
        ++game;
        const std::string row = " FROM games WHERE id = " + std::to_string(game);
        EXPECT_EQ(queryNumber("SELECT COUNT(*)" + row +
                              " AND mode = 'solo' AND player1 = 'Ann'"
                              " AND player2 IS NULL AND winner = 0 AND game = '" +
                              c.name + "'"),
                  1);
        EXPECT_EQ(queryNumber("SELECT result" + row), c.result);
        const std::string darts = " FROM darts WHERE game = " + std::to_string(game);
        EXPECT_EQ(queryNumber("SELECT COUNT(*)" + darts), c.dartCount);
        EXPECT_EQ(queryNumber("SELECT COUNT(*)" + darts + " AND player <> 0"), 0);
        EXPECT_EQ(queryNumber("SELECT SUM(bust)" + darts), c.busts);
        // The last dart is the highest dart number within the highest turn.
        const std::string last = darts + " ORDER BY turn DESC, dart DESC LIMIT 1";
        EXPECT_EQ(queryNumber("SELECT score_before" + last), c.lastBefore);
        EXPECT_EQ(queryNumber("SELECT score_after" + last), c.lastAfter);
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM game_players"), 0);
    EXPECT_EQ(messageText(), "");
}

// A game left before its end keeps its whole turns, without a winner or a result.
TEST_F(SoloHistoryTest, AGameLeftUnfinishedHasNoResult)
{
    Bobs27 bobs;
    // The first turn brings 27 + 2 + 2 = 31 and the second, three misses at D2, takes it to 27.
    // The lone D3 starts a third turn that is never completed, so 6 darts are kept and 31 stays
    // the highest score.
    ASSERT_FALSE(record(bobs, GameKind::Bobs27, "D1 D1 MISS MISS MISS MISS D3"));
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE winner IS NULL AND result IS NULL"), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts"), 6);
    EXPECT_EQ(queryNumber("SELECT MAX(score_after) FROM darts"), 31);
}

// A history of the fourth schema keeps every row of every table, its games' ids and
// columns as they were, and its indexes, and then takes solo games beside them.
TEST_F(SoloHistoryTest, AHistoryOfTheFourthSchemaKeepsEveryRow)
{
    std::filesystem::create_directories(root + "/data/tarvelin");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        std::string error;
        // Stops at schema 4. The inserts below name no columns, so they fit that schema's column
        // order and count and no other.
        ASSERT_TRUE(migrateHistory(db, error, 4)) << error;
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO matches VALUES (1, 2, 0, 1);"
                               "INSERT INTO sessions VALUES (3, '2026-01-01T00:00:00Z');"
                               "INSERT INTO games VALUES (4, '2026-01-01T00:00:00Z', 501, 0, 1,"
                               " 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann', 'Bob', 1, 1, 1, 2,"
                               " 3, 'x01');"
                               "INSERT INTO games VALUES (7, '2026-01-02T00:00:00Z', 301, 1, 0,"
                               " 3, 7, 48, 53, 88, 95, 'practice', 'T20', 'Ann', NULL, NULL,"
                               " NULL, NULL, NULL, NULL, 'x01');"
                               "INSERT INTO games VALUES (9, '2026-01-03T00:00:00Z', 501, 0, 0,"
                               " 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann', 'Cy', 0, NULL,"
                               " NULL, NULL, 3, 'cricket');"
                               "INSERT INTO darts VALUES (4, 1, 1, 1, 0.0, 0.0, 'bull', 0, 50,"
                               " 501, 451, 0);"
                               "INSERT INTO darts VALUES (7, 0, 1, 1, 0.1, -0.4, 'triple', 20, 60,"
                               " 301, 301, 0);"
                               "INSERT INTO game_players VALUES (4, 1, 'Bob', 1, 50, 1, 50, 0,"
                               " 0, 0, 0, 0, 50, 0);"
                               "INSERT INTO game_player_doubles VALUES ('Bob', 4, 1, 16, 3, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the recorder opens the same file and upgrades it.
        sqlite3_close(db);
    }
    // The dumps are taken before record runs, because its recorder is what migrates the file. The
    // ids 4, 7 and 9 have gaps, so renumbering would show up in the comparison.
    const std::string games = rows("games", "id");
    const std::string others = rows("darts", "game") + rows("game_players", "game") +
                               rows("game_player_doubles", "game") + rows("matches", "id") +
                               rows("sessions", "id");
    ASSERT_EQ(std::count(games.begin(), games.end(), '\n'), 3);

    AroundTheClock clock;
    ASSERT_TRUE(record(clock, GameKind::AroundTheClock, clockRound() + "BULL"));
    EXPECT_EQ(queryNumber("PRAGMA user_version"), HISTORY_SCHEMA_VERSION);
    EXPECT_EQ(queryNumber("PRAGMA user_version"), 5);
    // Each old row is as it was, with a result column of NULL at its end.
    std::string migrated = rows("games", "id");
    // The new game follows id 9 and so sorts last. Searching with the newline in front matches
    // "10," at the start of a row, not inside one.
    const std::size_t solo = migrated.find("\n10,");
    ASSERT_NE(solo, std::string::npos) << migrated;
    // Keeps the newline that ends row 9 and cuts off the solo game.
    migrated.erase(solo + 1);
    std::string expected;
    // Rebuilds the old dump line by line with one more column: a row ending in "x01," now ends in
    // "x01,NULL,".
    for (std::size_t from = 0, at; (at = games.find('\n', from)) != std::string::npos;
         from = at + 1)
        expected += games.substr(from, at - from) + "NULL,\n";
    EXPECT_EQ(migrated, expected);
    // The solo game's darts and its run's session are its own.
    EXPECT_EQ(rows("darts WHERE game <> 10", "game") + rows("game_players", "game") +
                  rows("game_player_doubles", "game") + rows("matches", "id") +
                  rows("sessions WHERE id = 3", "id"),
              others);
    EXPECT_EQ(
        queryNumber("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN"
                    " ('practice_games_by_player', 'games_by_session', 'solo_games_by_player')"),
        3);
    EXPECT_EQ(queryNumber("SELECT result FROM games WHERE id = 10 AND mode = 'solo'"), 21);
    EXPECT_EQ(queryNumber("PRAGMA foreign_key_check"), -1) << "no row refers to a game not there";
}

// --report shows each player's solo games, played, best and last, beside an X01 record or
// alone, and nothing of a game left unfinished.
TEST_F(SoloHistoryTest, TheReportShowsSoloResults)
{
    // The clock games take 29, 23 and 25 darts. The best is the fewest, 23, and the last is 25, so
    // neither column could be filled from the first game by mistake.
    AroundTheClock clock;
    Bobs27 bobs;
    ASSERT_TRUE(
        record(clock, GameKind::AroundTheClock, clockRound() + repeated("MISS", 8) + "BULL"));
    ASSERT_TRUE(record(clock, GameKind::AroundTheClock, clockRound() + "MISS MISS BULL"));
    ASSERT_TRUE(
        record(clock, GameKind::AroundTheClock, clockRound() + repeated("MISS", 4) + "BULL"));
    // Missing D1 to D5 takes off 2 + 4 + 6 + 8 + 10 = 30, and 27 - 30 = -3.
    ASSERT_TRUE(record(bobs, GameKind::Bobs27, repeated("MISS MISS MISS", 5)));
    // Three hits on D1 would stand at 33, so if this unfinished game were counted, both the games
    // played and the best would change.
    ASSERT_FALSE(record(bobs, GameKind::Bobs27, "D1 D1 D1"));
    ASSERT_TRUE(
        record(bobs, GameKind::Bobs27, "D1 D1 MISS " + repeated("MISS MISS MISS", 5), "Cy"));

    const std::string ann = report("Ann");
    // rfind with position 0 can match only at the start, so the report must begin with this text.
    EXPECT_EQ(ann.rfind("Ann\n"
                        "  solo games                played        best        last\n"
                        "  around the clock               3          23          25\n"
                        "  bob's 27                       1          -3          -3\n",
                        0),
              0u)
        << ann;
    EXPECT_NE(ann.find("121 the highest target finished."), std::string::npos) << ann;
    // The line explaining the results mentions 121 even for a player without such a game; two
    // spaces in front would mean a table row.
    EXPECT_EQ(ann.find("  121 "), std::string::npos) << ann;

    // Beside an X01 record, after it; and every player's report names the solo player too.
    {
        HistorySession session;
        session.names[0] = "Cy";
        session.names[1] = "Dee";
        session.game = GameKind::Cricket;
        HistoryRecorder recorder(path, session, messages);
        playCricket({{"T20"}}, recorder);
    }
    // Cy's -9 comes from 27 + 4 = 31 after the first turn, less 4 + 6 + 8 + 10 + 12 = 40 for
    // missing D2 to D6.
    const std::string all = report("");
    EXPECT_NE(all.find("Ann\n  solo games"), std::string::npos) << all;
    EXPECT_NE(all.find("Cy\n  solo games"), std::string::npos) << all;
    EXPECT_NE(all.find("  bob's 27                       1          -9          -9\n"),
              std::string::npos)
        << all;
}

}  // namespace
