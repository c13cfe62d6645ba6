#include "history/history_recorder.h"
#include "history/history_schema.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "history/history_fixture.h"
#include "stats/game_stats.h"
#include "stats/worked_games.h"
#include "support/played_cricket.h"
#include "support/played_game.h"

namespace {

// Gives the words stored in the ring column. Miss shares the final return, which also serves a
// value outside the enum.
const char* ringText(Ring ring)
{
    switch (ring) {
    case Ring::Bull:
        return "bull";
    case Ring::OuterBull:
        return "outer";
    case Ring::Triple:
        return "triple";
    case Ring::Double:
        return "double";
    case Ring::Single:
        return "single";
    case Ring::Miss:
        break;
    }
    return "miss";
}

// A dart row as text, and the same for an event, so a mismatch shows both whole.
std::string eventText(long long game, const DartEvent& d)
{
    std::ostringstream s;
    s << game << ' ' << d.player << ' ' << d.turn << ' ' << d.dart << ' ' << d.boardX << ' '
      << d.boardY << ' ' << ringText(d.landing.ring) << ' ' << d.landing.sector << ' '
      << d.landing.points << ' ' << d.scoreBefore << ' ' << d.scoreAfter << ' ' << d.bust;
    return s.str();
}

std::vector<std::string> dartRows(const std::string& path)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The rowid order of the games and the throw order of the darts within them.
    if (sqlite3_prepare_v2(db,
                           "SELECT game, player, turn, dart, x, y, ring, sector, points,"
                           " score_before, score_after, bust FROM darts"
                           " ORDER BY game, turn, player, dart",
                           -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            DartEvent d;
            d.player = sqlite3_column_int(s, 1);
            d.turn = sqlite3_column_int(s, 2);
            d.dart = sqlite3_column_int(s, 3);
            // SQLite hands back a double; narrowed to the event's own type, it prints the same
            // digits as the original.
            d.boardX = static_cast<float>(sqlite3_column_double(s, 4));
            d.boardY = static_cast<float>(sqlite3_column_double(s, 5));
            const std::string ring = reinterpret_cast<const char*>(sqlite3_column_text(s, 6));
            d.landing.sector = sqlite3_column_int(s, 7);
            d.landing.points = sqlite3_column_int(s, 8);
            d.scoreBefore = sqlite3_column_int(s, 9);
            d.scoreAfter = sqlite3_column_int(s, 10);
            d.bust = sqlite3_column_int(s, 11) != 0;
            // The landing's ring was never set from the row, so eventText prints the default, a
            // miss. The stored word then takes its place, so an unknown word in the database shows
            // up as a mismatch.
            std::string text = eventText(sqlite3_column_int64(s, 0), d);
            // The ring as stored, in place of the event's default.
            text.replace(text.find(" miss "), 6, " " + ring + " ");
            rows.push_back(text);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

class HistoryRecorderTest : public HistoryFixture {};

TEST_F(HistoryRecorderTest, WorkedGamesLeaveEveryWholeTurnAndTheirRules)
{
    HistorySession session;
    session.names[0] = "Ann";
    session.names[1] = "Bob";
    // The array counts from 0 and the columns from 1, so this is rim6. The query below finds the
    // defaults in rim1 and rim5.
    session.rims[5] = 95;
    std::vector<std::string> expected;
    {
        // The recorder lives only in this block, so the file is closed before the rows are read.
        HistoryRecorder recorder(path, session, messages);
        ASSERT_TRUE(recorder.recording()) << messageText();
        long long game = 0;
        for (const WorkedGame& worked : workedGames()) {
            const PlayedGame played = playGame(worked.rules, worked.turns, &recorder);
            ++game;
            std::vector<DartEvent> darts = played.darts;
            // The second game ends with a turn in progress, which is not recorded.
            if (played.winner < 0 && worked.turns.back().size() < 3)
                darts.pop_back();
            // Puts the events in the order of dartRows: by turn, then by player. The sort is
            // stable, so the darts within one turn keep their throwing order.
            std::stable_sort(darts.begin(), darts.end(),
                             [](const DartEvent& a, const DartEvent& b) {
                                 return a.turn != b.turn ? a.turn < b.turn : a.player < b.player;
                             });
            for (const DartEvent& d : darts)
                expected.push_back(eventText(game, d));
        }
    }
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(dartRows(path), expected);

    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games"), 4);
    // In LIKE each underscore stands for one character, which checks the shape of the time without
    // knowing its value.
    EXPECT_EQ(
        queryNumber("SELECT COUNT(*) FROM games WHERE mode = 'match' AND player1 = 'Ann'"
                    " AND player2 = 'Bob' AND practice_target IS NULL AND rim1 = 3"
                    " AND rim5 = 88 AND rim6 = 95 AND started_at LIKE '20__-__-__T__:__:__Z'"),
        4);
    // Packs three columns into the one number that queryNumber can return: 301 with double out
    // only is 301 * 100 + 0 + 1 = 30101.
    const std::string rules =
        "SELECT max_points * 100 + double_in * 10 + double_out FROM games WHERE id = ";
    EXPECT_EQ(queryNumber(rules + "1"), 30101);
    EXPECT_EQ(queryNumber(rules + "2"), 50110);
    EXPECT_EQ(queryNumber(rules + "3"), 10100);
    EXPECT_EQ(queryNumber(rules + "4"), 30111);
    // The second game was left unfinished, so its winner is NULL and the other three count here.
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE winner = 0"), 3);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE id = 2 AND winner IS NULL"), 1);
}

TEST_F(HistoryRecorderTest, PerGameFiguresMatchTheStoredDarts)
{
    HistorySession session;
    session.names[0] = "Ann";
    session.names[1] = "Bob";
    std::vector<PlayedGame> played;
    {
        HistoryRecorder recorder(path, session, messages);
        for (const WorkedGame& worked : workedGames())
            played.push_back(playGame(worked.rules, worked.turns, &recorder));
    }
    for (size_t g = 0; g < played.size(); ++g) {
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE("game " + std::to_string(g + 1) + ", player " + std::to_string(p + 1));
            std::vector<DartEvent> darts = played[g].darts;
            // The index counts from 0, so this is the second game. Its last dart belongs to an
            // unfinished turn, which the stored figures must not include.
            if (g == 1)
                darts.pop_back();  // the turn in progress
            const PlayerGameStats f = gameStats(played[g].rules, darts, p);
            // The %s is filled by the lambda below with a column name or with a whole expression.
            // The name check uses the latter: name = 'Ann' gives 1 when it holds.
            const std::string row =
                "SELECT %s FROM game_players WHERE game = " + std::to_string(g + 1) +
                " AND player = " + std::to_string(p);
            auto column = [&](const std::string& name) {
                std::string sql = row;
                sql.replace(sql.find("%s"), 2, name);
                return queryNumber(sql);
            };
            EXPECT_EQ(column("darts"), f.darts);
            EXPECT_EQ(column("points"), f.points);
            EXPECT_EQ(column("first_nine_darts"), f.firstNineDarts);
            EXPECT_EQ(column("first_nine_points"), f.firstNinePoints);
            EXPECT_EQ(column("checkout_darts"), f.checkoutDarts);
            EXPECT_EQ(column("checkout_hits"), f.checkoutHits);
            EXPECT_EQ(column("tons"), f.tons);
            EXPECT_EQ(column("ton_forties"), f.tonForties);
            EXPECT_EQ(column("one_eighties"), f.oneEighties);
            EXPECT_EQ(column("highest_turn"), f.highestTurn);
            EXPECT_EQ(column("won"), f.won ? 1 : 0);
            EXPECT_EQ(column("name = '" + std::string(p == 0 ? "Ann" : "Bob") + "'"), 1);
        }
    }
}

TEST_F(HistoryRecorderTest, PracticeIsMarkedWithItsTargetAndHasNoMatchFigures)
{
    // Only one name is set, and a practice game stores NULL for the second player. Its darts are
    // kept like those of a match, but game_players gets no row.
    HistorySession session;
    session.names[0] = "Ann";
    session.practice = true;
    session.practiceTarget = "T20";
    {
        HistoryRecorder recorder(path, session, messages);
        playGame({501, false, false}, {{"T20", "S20", "S1"}}, &recorder);
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE mode = 'practice'"
                          " AND practice_target = 'T20' AND player1 = 'Ann' AND player2 IS NULL"),
              1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts"), 3);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM game_players"), 0);
}

TEST_F(HistoryRecorderTest, AGameWithoutAWholeTurnLeavesNoRow)
{
    {
        HistoryRecorder recorder(path, HistorySession(), messages);
        playGame({501, false, false}, {{"T20", "T20"}}, &recorder);  // left mid-turn
        // Starts a second game while the first is still mid-turn, and throws nothing in it.
        // Neither may leave a row.
        recorder.gameStarted({501, false, false});
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games"), 0);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts"), 0);
}

TEST_F(HistoryRecorderTest, DirectoriesAreMadePrivateAndTheSchemaCarriesItsVersion)
{
    {
        HistoryRecorder recorder(path, HistorySession(), messages);
        EXPECT_TRUE(recorder.recording()) << messageText();
    }
    struct stat info;
    for (const std::string& dir : {root + "/data", root + "/data/tarvelin"}) {
        ASSERT_EQ(stat(dir.c_str(), &info), 0) << dir;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
    }
    EXPECT_EQ(queryNumber("PRAGMA user_version"), HISTORY_SCHEMA_VERSION);
    // Opening again leaves a current schema as it is and adds to it.
    for (int run = 0; run < 2; ++run) {
        HistoryRecorder recorder(path, HistorySession(), messages);
        playGame({301, false, false}, {{"T20", "T20", "T20"}}, &recorder);
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games"), 2);
    EXPECT_EQ(messageText(), "");
}

// The history is made when the run's first dart is thrown, not at start: a run that throws
// none leaves no file behind, and one that does finds each turn written at its end.
TEST_F(HistoryRecorderTest, TheFileIsMadeByTheFirstDartAndEachTurnWrittenAtItsEnd)
{
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> turns;
        bool made;
        long long darts;  // rows of whole turns; -1 when there is no file to read
    } cases[] = {
        {"no dart", {}, false, -1},
        {"one dart, the turn left", {{"T20"}}, true, 0},
        {"a turn and a dart of the next", {{"T20", "T20", "T20"}, {"S5"}}, true, 3},
        {"two whole turns", {{"T20", "T20", "T20"}, {"S5", "S5", "S5"}}, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        {
            HistoryRecorder recorder(path, HistorySession(), messages);
            recorder.matchStarted(MatchFormat());
            if (c.turns.empty())
                recorder.gameStarted({501, false, false});
            else
                playGame({501, false, false}, c.turns, &recorder);
            EXPECT_EQ(HistoryRecorder::State::Recording, recorder.status().state);
            // Written when the turn ended, not when the recorder ends.
            if (c.darts > 0) {
                EXPECT_EQ(c.darts, queryNumber("SELECT COUNT(*) FROM darts"));
            }
        }
        EXPECT_EQ(c.made, std::filesystem::exists(path));
        EXPECT_EQ(c.made, std::filesystem::exists(root + "/data"));
        EXPECT_EQ(c.darts, queryNumber("SELECT COUNT(*) FROM darts"));
        EXPECT_EQ("", messageText());
    }
}

TEST_F(HistoryRecorderTest, AnEmptyFileIsMigratedFromVersionZero)
{
    std::filesystem::create_directories(root + "/data/tarvelin");
    std::ofstream(path).close();
    HistoryRecorder recorder(path, HistorySession(), messages);
    EXPECT_TRUE(recorder.recording()) << messageText();
    EXPECT_EQ(queryNumber("PRAGMA user_version"), HISTORY_SCHEMA_VERSION);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM sqlite_master WHERE name = 'game_players'"), 1);
}

// A history of the first schema opens at the current one and keeps every row as it was; its
// games read as matches of one leg.
TEST_F(HistoryRecorderTest, AHistoryOfTheFirstSchemaKeepsEveryRow)
{
    std::filesystem::create_directories(root + "/data/tarvelin");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const Status migrated = migrateHistory(db, 1);
        ASSERT_TRUE(migrated.ok()) << migrated.error();
        sqlite3_close(db);
    }
    ASSERT_EQ(queryNumber("PRAGMA user_version"), 1);
    // A game as the first schema wrote it: its columns only.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO games VALUES (1, '2026-01-01T00:00:00Z', 301, 0, 1,"
                           " 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann', 'Bob', 0);"
                           "INSERT INTO darts VALUES (1, 0, 1, 1, 0.0, 0.0, 'bull', 0, 50, 301,"
                           " 251, 0);"
                           "INSERT INTO game_players VALUES (1, 0, 'Ann', 1, 50, 1, 50, 0, 0, 0,"
                           " 0, 0, 50, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = "SELECT COUNT(*) FROM games g JOIN darts d ON d.game = g.id"
                               " JOIN game_players p ON p.game = g.id WHERE g.player1 = 'Ann'"
                               " AND g.winner = 0 AND d.score_after = 251 AND p.points = 50";
    ASSERT_EQ(queryNumber(before), 1);

    HistoryRecorder recorder(path, HistorySession(), messages);
    EXPECT_TRUE(recorder.recording()) << messageText();
    EXPECT_EQ(queryNumber("PRAGMA user_version"), HISTORY_SCHEMA_VERSION);
    EXPECT_EQ(queryNumber(before), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE match IS NULL AND leg IS NULL"), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM matches"), 0);
}

// A history of the second schema counted a bust turn's thrown darts and had no doubles:
// opened, its figures are counted again from its darts and its doubles filled in.
TEST_F(HistoryRecorderTest, AHistoryOfTheSecondSchemaIsCountedAgain)
{
    HistorySession session;
    session.names[0] = "Ann";
    session.names[1] = "Bob";
    {
        HistoryRecorder recorder(path, session, messages);
        for (const WorkedGame& worked : workedGames())
            playGame(worked.rules, worked.turns, &recorder);
    }
    // Ann as the second schema kept her: the straight-out game in 6 darts (first nine 6),
    // the game of both doubles in 12 (first nine 7).
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE game_players SET darts = 6, first_nine_darts = 6"
                           " WHERE game = 3 AND player = 0;"
                           "UPDATE game_players SET darts = 12, first_nine_darts = 7"
                           " WHERE game = 4 AND player = 0;"
                           // What the third to fifth schemas added, taken away again.
                           "DROP INDEX solo_games_by_player;"
                           "ALTER TABLE games DROP COLUMN result;"
                           "ALTER TABLE games DROP COLUMN game;"
                           "DROP TABLE game_player_doubles; DROP INDEX games_by_session;"
                           "ALTER TABLE games DROP COLUMN session; DROP TABLE sessions;"
                           "PRAGMA user_version = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The second game's turn in progress was never recorded: 9 darts there.
    ASSERT_EQ(queryNumber("SELECT SUM(darts) FROM game_players WHERE name = 'Ann'"), 37);

    HistoryRecorder recorder(path, session, messages);
    EXPECT_TRUE(recorder.recording()) << messageText();
    EXPECT_EQ(queryNumber("PRAGMA user_version"), HISTORY_SCHEMA_VERSION);
    EXPECT_EQ(queryNumber("SELECT SUM(darts) FROM game_players WHERE name = 'Ann'"),
              10 + 9 + 8 + 14);
    EXPECT_EQ(queryNumber("SELECT first_nine_darts FROM game_players WHERE game = 4 AND player = 0"),
              9);
    // Worked game 1: D2 and D10 once each, D10 hit; game 4: D20 twice (one hit), D10 once.
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM game_player_doubles"), 4);
    // darts * 10 + hits
    EXPECT_EQ(queryNumber("SELECT SUM(darts) * 10 + SUM(hits) FROM game_player_doubles"
                          " WHERE name = 'Ann' AND double = 10"),
              21);
    EXPECT_EQ(queryNumber("SELECT SUM(darts) * 10 + SUM(hits) FROM game_player_doubles"
                          " WHERE name = 'Ann' AND double = 20"),
              21);
    EXPECT_EQ(queryNumber("SELECT darts FROM game_player_doubles WHERE double = 2"), 1);
}

// Each run of the game is a session: its games name the same one, the next run's another.
TEST_F(HistoryRecorderTest, EachRunIsASessionOfItsGames)
{
    for (int run = 0; run < 2; ++run) {
        HistoryRecorder recorder(path, HistorySession(), messages);
        for (int game = 0; game <= run; ++game)
            playGame(workedGames()[0].rules, workedGames()[0].turns, &recorder);
    }
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM sessions"), 2);
    EXPECT_EQ(queryNumber("SELECT COUNT(DISTINCT session) FROM games"), 2);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE session = 1"), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE session = 2"), 2);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM sessions s JOIN games g ON g.session = s.id"
                          " AND g.id = 1 WHERE s.started_at = g.started_at"),
              1);
}

// A history of the third schema opens at the latest and keeps every row; its games read
// as X01, and a Cricket game is recorded beside them.
TEST_F(HistoryRecorderTest, AHistoryOfTheThirdSchemaKeepsEveryRowAndItsGamesAreX01)
{
    std::filesystem::create_directories(root + "/data/tarvelin");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const Status migrated = migrateHistory(db, 3);
        ASSERT_TRUE(migrated.ok()) << migrated.error();
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO matches VALUES (1, 2, 0, 1);"
                               "INSERT INTO sessions VALUES (1, '2026-01-01T00:00:00Z');"
                               "INSERT INTO games VALUES (1, '2026-01-01T00:00:00Z', 501, 0, 1,"
                               " 3, 7, 48, 53, 88, 93, 'match', NULL, 'Ann', 'Bob', 1, 1, 1, 2,"
                               " 1);"
                               "INSERT INTO darts VALUES (1, 1, 1, 1, 0.0, 0.0, 'bull', 0, 50,"
                               " 501, 451, 0);"
                               "INSERT INTO game_players VALUES (1, 1, 'Bob', 1, 50, 1, 50, 0,"
                               " 0, 0, 0, 0, 50, 0);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = "SELECT COUNT(*) FROM games g JOIN darts d ON d.game = g.id"
                               " JOIN game_players p ON p.game = g.id JOIN matches m"
                               " ON m.id = g.match WHERE g.player2 = 'Bob' AND m.winner = 1"
                               " AND g.leg = 2 AND d.score_after = 451 AND p.points = 50";
    ASSERT_EQ(queryNumber(before), 1);

    HistorySession session;
    session.game = GameKind::Cricket;
    {
        HistoryRecorder recorder(path, session, messages);
        EXPECT_TRUE(recorder.recording()) << messageText();
        playCricket({{"T20", "S20"}}, recorder);
    }
    EXPECT_EQ(queryNumber("PRAGMA user_version"), 5);
    EXPECT_EQ(queryNumber(before), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE id = 1 AND game = 'x01'"), 1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE id = 2 AND game = 'cricket'"), 1);
}

// A Cricket game keeps its darts with the thrower's Cricket points, its winner and its
// game, and makes no X01 figures.
TEST_F(HistoryRecorderTest, ACricketGameKeepsItsDartsItsWinnerAndNoX01Figures)
{
    HistorySession session;
    session.names[0] = "Ann";
    session.names[1] = "Bob";
    session.game = GameKind::Cricket;
    {
        HistoryRecorder recorder(path, session, messages);
        ASSERT_EQ(playCricket({{"T20", "T20", "D20"}, {"T19", "M", "T5"}, {"T19", "T18", "T17"},
                               {"M", "M", "M"}, {"T16", "T15", "B"}, {"M", "M", "M"}, {"O"}},
                              recorder),
                  0);
    }
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE game = 'cricket' AND winner = 0"
                          " AND mode = 'match' AND player2 = 'Bob'"),
              1);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts"), 19);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM game_players"), 0);
    // The second T20 scores 60 past the closing treble, the D20 40 more.
    EXPECT_EQ(queryNumber("SELECT score_after FROM darts WHERE player = 0 AND turn = 1 AND dart = 3"),
              100);
    EXPECT_EQ(queryNumber("SELECT score_before FROM darts WHERE player = 0 AND turn = 1 AND dart = 3"),
              60);
    EXPECT_EQ(queryNumber("SELECT points FROM darts WHERE player = 0 AND turn = 1 AND dart = 3"), 40);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts WHERE bust <> 0"), 0);
    EXPECT_EQ(queryNumber("SELECT MAX(score_after) FROM darts WHERE player = 1"), 0);
}

// Each leg of a match is a game that names its match, set and leg; the match row has its
// format and, once won, its winner. A single game has no match row.
TEST_F(HistoryRecorderTest, LegsOfAMatchNameTheirMatchSetAndLeg)
{
    HistorySession session;
    {
        HistoryRecorder recorder(path, session, messages);
        const X01Rules rules{101, false, false};
        const std::vector<std::vector<std::string>> p1Wins = {{"T20", "D20", "S1"}};
        const std::vector<std::vector<std::string>> p2Wins = {{"M", "M", "M"},
                                                              {"T20", "D20", "S1"}};
        // First to two sets of two legs: 1-0 (2-0), then 1-1 (1-2), then 2-1 (2-0).
        recorder.matchStarted({2, 2});
        for (const auto* leg : {&p1Wins, &p1Wins, &p2Wins, &p1Wins, &p2Wins, &p1Wins, &p1Wins})
            playGame(rules, *leg, &recorder);
        recorder.matchWon(0);
        recorder.matchStarted({1, 0});
        playGame(rules, p1Wins, &recorder);
        recorder.matchWon(0);
    }
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM matches"), 1);
    EXPECT_EQ(queryNumber("SELECT legs * 100 + sets * 10 + winner FROM matches"), 220);
    std::string legs;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT IFNULL(match, 0), IFNULL(set_number, 0), IFNULL(leg, 0),"
                                 " winner FROM games ORDER BY id",
                                 -1, &s, nullptr),
              SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW)
        legs += std::to_string(sqlite3_column_int(s, 0)) + "/" +
                std::to_string(sqlite3_column_int(s, 1)) + "/" +
                std::to_string(sqlite3_column_int(s, 2)) + ":" +
                std::to_string(sqlite3_column_int(s, 3)) + " ";
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(legs, "1/1/1:0 1/1/2:0 1/2/1:1 1/2/2:0 1/2/3:1 1/3/1:0 1/3/2:0 0/0/0:0 ");
}

// A child process killed in the middle of its third turn leaves the two turns before it.
TEST_F(HistoryRecorderTest, AKillLosesOnlyTheTurnInProgress)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, because a SQLite connection must not be carried from parent to
        // child.
        HistoryRecorder recorder(path, HistorySession(), messages);
        playGame({501, false, false}, {{"T20", "T20", "T20"}, {"S5", "S5", "S5"}, {"T19", "T19"}},
                 &recorder);
        // SIGKILL runs no destructor and flushes nothing, so only turns already committed can be
        // in the file. The _exit below is reached only if the kill fails.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Two whole turns of three darts. The two darts of the third turn are gone, and player 0 keeps
    // the 180 of the first.
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts"), 6);
    EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts WHERE points = 19"), 0);
    EXPECT_EQ(queryNumber("SELECT points FROM game_players WHERE player = 0"), 180);
}

// Each way the history can fail for good: reported in one line, nothing more recorded,
// the game (the calls that follow) unharmed.
struct FailureCase {
    const char* what;
    // Prepares the condition; may give another name to open (a URI).
    std::function<void(HistoryFixture&, std::string& openAs)> before;
    // Runs after the first game, while the recorder is still open.
    std::function<void(HistoryFixture&)> during;
    const char* said;  // a part of the one line
    // When this is -1, the test compares the bytes of the file instead, if there was one before
    // the recorder opened.
    int gamesLeft;     // games rows once the recorder is gone (-1: not a history to read)
};

// The connection that plays the other program. A transaction begun in openHeld stays open until
// this is closed.
sqlite3* heldLock = nullptr;

void openHeld(const std::string& path, const char* sql)
{
    ASSERT_EQ(sqlite3_open(path.c_str(), &heldLock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(heldLock, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(heldLock);
}

void makeHistory(const std::string& path)
{
    // The messages of this setup go to /dev/null, so they cannot add to the one line that the
    // failure tests count. The recorder is gone before the stream is closed.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    {
        HistoryRecorder recorder(path, HistorySession(), quiet);
        playGame({301, false, false}, {{"T20", "T20", "T20"}}, &recorder);
    }
    std::fclose(quiet);
}

class HistoryFailureTest : public HistoryRecorderTest {
public:
    void TearDown() override
    {
        // Closed before the base class deletes the directory, also when a failed check ended the
        // test early. Closing null does nothing.
        sqlite3_close(heldLock);
        heldLock = nullptr;
        HistoryRecorderTest::TearDown();
    }
};

const FailureCase failures[] = {
    {"damaged",
     [](HistoryFixture& f, std::string&) {
         std::filesystem::create_directories(f.root + "/data/tarvelin");
         std::ofstream out(f.path, std::ios::binary);
         // A fixed byte pattern that starts with 11 and 48, which is not the header of a SQLite
         // file.
         for (int i = 0; i < 8192; ++i)
             out.put(static_cast<char>(i * 37 + 11));
     },
     nullptr, "not a database", -1},
    {"read-only",
     [](HistoryFixture& f, std::string& openAs) {
         makeHistory(f.path);
         // The mode in the URI makes the connection read-only whatever the file permissions are,
         // so the case holds for root too.
         openAs = "file:" + f.path + "?mode=ro";
     },
     nullptr, "readonly", 1},
    {"of a newer schema",
     [](HistoryFixture& f, std::string&) {
         makeHistory(f.path);
         openHeld(f.path, "PRAGMA user_version = 7");
         // Closed at once, so that only the version number, not a lock, can stop the recorder.
         sqlite3_close(heldLock);
         heldLock = nullptr;
     },
     nullptr, "newer tarvelin (schema version 7, this one knows up to 5)", 1},
    // Before, read as a failure with no message: "history: ...: ; playing on".
    {"of a schema version below zero",
     [](HistoryFixture& f, std::string&) {
         makeHistory(f.path);
         openHeld(f.path, "PRAGMA user_version = -1");
         sqlite3_close(heldLock);
         heldLock = nullptr;
     },
     nullptr, ": damaged (its schema version reads -1); playing on", 1},
    {"a FIFO",
     [](HistoryFixture& f, std::string&) {
         std::filesystem::create_directories(f.root + "/data/tarvelin");
         ASSERT_EQ(0, mkfifo(f.path.c_str(), 0600));
     },
     nullptr, "not a regular file", -1},
    {"a FIFO beside it as its log",
     [](HistoryFixture& f, std::string&) {
         makeHistory(f.path);
         ASSERT_EQ(0, mkfifo((f.path + "-wal").c_str(), 0600));
     },
     nullptr, "\"-wal\" is not a regular file", -1},
    {"where no directory can be made",
     [](HistoryFixture& f, std::string& openAs) {
         // A plain file stands where a directory is needed, so creating the path below it fails.
         // Nothing is made at the usual path, so the comparison of bytes has nothing to compare.
         std::ofstream(f.root + "/file").put('x');
         openAs = f.root + "/file/tarvelin/history.sqlite3";
     },
     nullptr, "Not a directory", -1},
};

TEST_F(HistoryFailureTest, ReportedOnceAndTheGamePlaysOn)
{
    for (const FailureCase& c : failures) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::string openAs = path;
        c.before(*this, openAs);
        std::vector<unsigned char> bytesBefore;
        if (std::filesystem::is_regular_file(path)) {
            std::ifstream in(path, std::ios::binary);
            bytesBefore.assign(std::istreambuf_iterator<char>(in), {});
        }
        {
            HistoryRecorder recorder(openAs, HistorySession(), messages);
            playGame({301, false, false}, {{"T20", "T20", "T20"}, {"M", "M", "M"}}, &recorder);
            if (c.during)
                c.during(*this);
            for (int game = 0; game < 3; ++game)
                playGame({301, false, true}, {{"S1", "S1", "S1"}, {"M"}, {"T20"}}, &recorder);
            EXPECT_FALSE(recorder.recording());
        }
        const std::string said = messageText();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_EQ(said.rfind("tarvelin: history: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        sqlite3_close(heldLock);
        heldLock = nullptr;
        if (c.gamesLeft >= 0) {
            EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games"), c.gamesLeft);
            EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM darts") % 3, 0);
        } else if (!bytesBefore.empty()) {
            std::ifstream in(path, std::ios::binary);
            const std::vector<unsigned char> after(std::istreambuf_iterator<char>(in), {});
            EXPECT_TRUE(after == bytesBefore) << "a history that is not ours is left as it was";
        }
        if (std::string(c.what) == "of a newer schema") {
            EXPECT_EQ(queryNumber("PRAGMA user_version"), 7);
        }
    }
}

// The script both runs of a passing failure play: a game, then the trouble, three games
// in it, the trouble gone, and one game more.
void playThrough(HistoryRecorder& recorder, const std::function<void()>& trouble,
                 const std::function<void()>& gone, HistoryRecorder::Status& during)
{
    playGame({301, false, false}, {{"T20", "T20", "T20"}, {"M", "M", "M"}}, &recorder);
    if (trouble)
        trouble();
    for (int game = 0; game < 3; ++game)
        playGame({301, false, true}, {{"S1", "S1", "S1"}, {"M", "M", "M"}, {"T20", "T20", "T20"}},
                 &recorder);
    during = recorder.status();
    if (gone)
        gone();
    playGame({501, true, false}, {{"D20", "T20", "T20"}, {"S5", "S5", "S5"}}, &recorder);
}

// The size the history and its log may grow to before a write fails as on a full disk.
void limitFileSize(const std::string& path, rlim_t beyond)
{
    rlim_t largest = 0;
    for (const char* suffix : {"", "-wal"}) {
        struct stat info;
        if (stat((path + suffix).c_str(), &info) == 0)
            largest = std::max(largest, static_cast<rlim_t>(info.st_size));
    }
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = largest + beyond;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit()
{
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

struct PassingCase {
    const char* what;
    std::function<void(HistoryFixture&)> before;   // before the recorder opens
    std::function<void(HistoryFixture&)> trouble;  // after the first game
    std::function<void(HistoryFixture&)> gone;
    const char* shortName;
};

const PassingCase passing[] = {
    {"locked by another program when the game starts",
     [](HistoryFixture& f) {
         std::filesystem::create_directories(f.root + "/data/tarvelin");
         // The table is committed before the transaction begins, so the file is a real database
         // with foreign content. The exclusive lock then shuts out readers as well as writers.
         openHeld(f.path, "CREATE TABLE other (a); BEGIN EXCLUSIVE; INSERT INTO other VALUES (1)");
     },
     nullptr,
     [](HistoryFixture&) {
         sqlite3_close(heldLock);
         heldLock = nullptr;
     },
     "busy"},
    {"locked by another program during a game", nullptr,
     [](HistoryFixture& f) { openHeld(f.path, "BEGIN IMMEDIATE"); },
     [](HistoryFixture&) {
         sqlite3_close(heldLock);
         heldLock = nullptr;
     },
     "busy"},
    // A file size limit fails the writes as a full disk does, for root too.
    {"the disk full for a while", nullptr,
     [](HistoryFixture& f) { limitFileSize(f.path, 4096); },
     [](HistoryFixture&) { liftFileSizeLimit(); }, "disk full"},
};

// Before, a lock held for a few seconds or a full disk for a moment stopped the recording
// for the rest of the session. Now the turns wait in memory, the window is told, and once
// the trouble passes every turn of the session is in the history, as if nothing happened.
TEST_F(HistoryFailureTest, APassingFailureKeepsTheTurnsAndRecordingResumes)
{
    signal(SIGXFSZ, SIG_IGN);
    for (const PassingCase& c : passing) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string reference = root + "/reference.sqlite3";
        {
            HistoryRecorder recorder(reference, HistorySession(), messages);
            HistoryRecorder::Status ignored;
            playThrough(recorder, nullptr, nullptr, ignored);
        }
        ASSERT_EQ("", messageText());

        if (c.before)
            c.before(*this);
        HistoryRecorder::Status during;
        {
            HistoryRecorder recorder(path, HistorySession(), messages);
            playThrough(
                recorder, [&] { if (c.trouble) c.trouble(*this); }, [&] { c.gone(*this); },
                during);
            EXPECT_TRUE(recorder.recording());
            const HistoryRecorder::Status after = recorder.status();
            EXPECT_EQ(HistoryRecorder::State::Recording, after.state);
            EXPECT_EQ(0, after.turnsKept);
        }
        EXPECT_EQ(HistoryRecorder::State::Waiting, during.state);
        EXPECT_STREQ(c.shortName, HistoryProblems::shortName(during.problem));
        EXPECT_GE(during.turnsKept, 9);  // the three games' turns at least
        const std::string said = messageText();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find(c.shortName), std::string::npos) << said;
        EXPECT_EQ(dartRows(reference), dartRows(path));
        EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM game_players"), 10);
        EXPECT_EQ(queryNumber("SELECT COUNT(*) FROM games WHERE winner IS NULL"), 5);
    }
    signal(SIGXFSZ, SIG_DFL);
}

// A trouble that outlasts the game: the turns it kept are counted in one line at the end.
TEST_F(HistoryFailureTest, TurnsStillKeptWhenTheGameEndsAreCounted)
{
    makeHistory(path);
    {
        HistoryRecorder recorder(path, HistorySession(), messages);
        // The history opens on a thread of its own: the lock is taken once that is done.
        ASSERT_TRUE(recorder.recording());
        openHeld(path, "BEGIN IMMEDIATE");
        playGame({301, false, false}, {{"T20", "T20", "T20"}, {"M", "M", "M"}, {"S1"}}, &recorder);
        EXPECT_EQ(2, recorder.status().turnsKept);
    }
    const std::string said = messageText();
    EXPECT_EQ(lineCount(said), 2) << said;
    EXPECT_NE(said.find("2 turns were not recorded (busy)"), std::string::npos) << said;
}

// A full disk when the history is first made is said as one, not as "disk I/O error".
TEST_F(HistoryRecorderTest, AFullDiskAtCreationIsSaidPlainly)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit none = before;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    HistoryDatabase database;
    const Status opened = database.open(path, HistoryDatabase::Access::ReadWrite);
    const std::string& error = opened.error();
    const HistoryProblem problem = database.problem();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(HistoryProblem::Full, problem);
    EXPECT_NE(error.find("full"), std::string::npos) << error;
    EXPECT_EQ(error.find("I/O"), std::string::npos) << error;
}

}  // namespace

TEST_F(HistoryRecorderTest, ADartTakenBackLeavesNoRowAndTheDartThrownAgainTakesItsPlace)
{
    const auto dart = [](int number, int points, int before) {
        DartEvent d;
        d.turn = 1;
        d.dart = number;
        d.landing.ring = Ring::Single;
        d.landing.sector = points;
        d.landing.points = points;
        d.landing.multiplier = 1;
        d.scoreBefore = before;
        d.scoreAfter = before - points;
        return d;
    };
    std::vector<std::string> expected;
    {
        HistoryRecorder recorder(path, HistorySession(), messages);
        recorder.gameStarted({501, false, false});
        recorder.dartThrown(dart(1, 20, 501));
        recorder.dartThrown(dart(2, 1, 481));
        recorder.dartTakenBack(1);  // not this turn's player: nothing goes
        recorder.dartTakenBack(0);
        recorder.dartThrown(dart(2, 5, 481));
        recorder.dartTakenBack(0);
        recorder.dartThrown(dart(2, 19, 481));
        recorder.dartThrown(dart(3, 18, 462));
        recorder.turnEnded(0);
        for (const DartEvent& d : {dart(1, 20, 501), dart(2, 19, 481), dart(3, 18, 462)})
            expected.push_back(eventText(1, d));
    }
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(dartRows(path), expected);
}
