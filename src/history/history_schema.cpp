#include "history/history_schema.h"

#include <sqlite3.h>

#include <iterator>

#include "history/stored_figures.h"

namespace {

// Step i brings version i to version i + 1. A step is only ever added, never changed:
// histories of every earlier version must keep migrating the same way.
const char* const STEPS[] = {
    // 0 -> 1. A game's row is written with its first whole turn. game_players holds each
    // player's figures for a match game, rewritten with every turn in the turn's own
    // transaction, so that a report adds up one row per game instead of every dart, and
    // reads only the player's own rows.
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " started_at TEXT NOT NULL,"  // UTC, ISO 8601
    " max_points INTEGER NOT NULL,"
    " double_in INTEGER NOT NULL,"
    " double_out INTEGER NOT NULL,"
    " rim1 INTEGER NOT NULL, rim2 INTEGER NOT NULL, rim3 INTEGER NOT NULL,"
    " rim4 INTEGER NOT NULL, rim5 INTEGER NOT NULL, rim6 INTEGER NOT NULL,"
    " mode TEXT NOT NULL CHECK (mode IN ('match', 'practice')),"
    " practice_target TEXT,"  // NULL in a match
    " player1 TEXT NOT NULL,"
    " player2 TEXT,"   // NULL in practice
    " winner INTEGER"  // 0 or 1; NULL until someone wins
    ");"
    "CREATE TABLE darts ("
    " game INTEGER NOT NULL REFERENCES games (id),"
    " player INTEGER NOT NULL,"  // 0 or 1
    " turn INTEGER NOT NULL,"    // the player's turns in the game, from 1
    " dart INTEGER NOT NULL,"    // 1..3
    " x REAL NOT NULL,"          // board radii from the centre, to the right
    " y REAL NOT NULL,"          // and downwards
    " ring TEXT NOT NULL CHECK (ring IN ('bull', 'outer', 'triple', 'double', 'single', 'miss')),"
    " sector INTEGER NOT NULL,"  // 1..20, 0 for the bulls and a miss
    " points INTEGER NOT NULL,"
    " score_before INTEGER NOT NULL,"
    " score_after INTEGER NOT NULL,"
    " bust INTEGER NOT NULL,"
    " PRIMARY KEY (game, player, turn, dart)"
    ") WITHOUT ROWID;"
    "CREATE TABLE game_players ("
    " game INTEGER NOT NULL REFERENCES games (id),"
    " player INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " darts INTEGER NOT NULL,"
    " points INTEGER NOT NULL,"
    " first_nine_darts INTEGER NOT NULL,"
    " first_nine_points INTEGER NOT NULL,"
    " checkout_darts INTEGER NOT NULL,"
    " checkout_hits INTEGER NOT NULL,"
    " tons INTEGER NOT NULL,"         // turns of 100..139
    " ton_forties INTEGER NOT NULL,"  // 140..179
    " one_eighties INTEGER NOT NULL,"
    " highest_turn INTEGER NOT NULL,"
    " won INTEGER NOT NULL,"
    " PRIMARY KEY (name, game, player)"  // a player's games lie together, newest last
    ") WITHOUT ROWID;"
    "CREATE INDEX practice_games_by_player ON games (player1) WHERE mode = 'practice';",
    // 1 -> 2. Matches of more than one leg: each leg is a game of its own, as before, and
    // tells its match, set and leg; a game without a match (every game of version 1
    // included) was a match of one leg. Every row of version 1 stays as it was.
    "CREATE TABLE matches ("
    " id INTEGER PRIMARY KEY,"
    " legs INTEGER NOT NULL,"  // first to this many legs (in each set when sets are played)
    " sets INTEGER NOT NULL,"  // first to this many sets; 0 for legs alone
    " winner INTEGER"          // 0 or 1; NULL until someone wins
    ");"
    "ALTER TABLE games ADD COLUMN match INTEGER REFERENCES matches (id);"
    "ALTER TABLE games ADD COLUMN set_number INTEGER;"  // from 1 in the match
    "ALTER TABLE games ADD COLUMN leg INTEGER;",        // from 1 in the set
    // 2 -> 3. A bust turn counts three darts, and each double a player threw checkout
    // darts at keeps its darts and hits (only doubles with darts have a row); every match
    // game's figures are counted again from its darts after this (see AFTER_STEP). A
    // session is one run of the game; games recorded before have none.
    "CREATE TABLE sessions ("
    " id INTEGER PRIMARY KEY,"
    " started_at TEXT NOT NULL"  // UTC, ISO 8601: when its first game started
    ");"
    "ALTER TABLE games ADD COLUMN session INTEGER REFERENCES sessions (id);"
    "CREATE INDEX games_by_session ON games (session);"
    "CREATE TABLE game_player_doubles ("
    " name TEXT NOT NULL,"
    " game INTEGER NOT NULL REFERENCES games (id),"
    " player INTEGER NOT NULL,"
    " double INTEGER NOT NULL,"  // the double's sector, 1..20
    " darts INTEGER NOT NULL,"
    " hits INTEGER NOT NULL,"
    " PRIMARY KEY (name, game, player, double)"
    ") WITHOUT ROWID;",
    // 3 -> 4. The game played: every game before was X01. A Cricket game's darts keep their
    // board points in `points` and the thrower's Cricket points before and after in
    // score_before and score_after; it has no game_players rows, whose figures are X01's,
    // so the report's records stay X01's alone. Every row of version 3 stays as it was.
    "ALTER TABLE games ADD COLUMN game TEXT NOT NULL DEFAULT 'x01'"
    " CHECK (game IN ('x01', 'cricket'));",
    // 4 -> 5. The games one player plays alone: mode 'solo', player2 NULL, and the game's
    // result once it is over (Around the Clock's darts, Bob's 27's final score, 121's
    // highest target finished). SQLite cannot widen a CHECK, so the table is made again
    // and every row copied over, ids and all; its two indexes are made again with it.
    "CREATE TABLE games_solo ("
    " id INTEGER PRIMARY KEY,"
    " started_at TEXT NOT NULL,"
    " max_points INTEGER NOT NULL,"
    " double_in INTEGER NOT NULL,"
    " double_out INTEGER NOT NULL,"
    " rim1 INTEGER NOT NULL, rim2 INTEGER NOT NULL, rim3 INTEGER NOT NULL,"
    " rim4 INTEGER NOT NULL, rim5 INTEGER NOT NULL, rim6 INTEGER NOT NULL,"
    " mode TEXT NOT NULL CHECK (mode IN ('match', 'practice', 'solo')),"
    " practice_target TEXT,"
    " player1 TEXT NOT NULL,"
    " player2 TEXT,"  // NULL in practice and solo games
    " winner INTEGER,"
    " match INTEGER REFERENCES matches (id),"
    " set_number INTEGER,"
    " leg INTEGER,"
    " session INTEGER REFERENCES sessions (id),"
    " game TEXT NOT NULL DEFAULT 'x01'"
    " CHECK (game IN ('x01', 'cricket', 'around-the-clock', 'bobs-27', '121')),"
    " result INTEGER"  // a solo game's, NULL until it is over and in every other game
    ");"
    "INSERT INTO games_solo (id, started_at, max_points, double_in, double_out, rim1, rim2, rim3,"
    " rim4, rim5, rim6, mode, practice_target, player1, player2, winner, match, set_number, leg,"
    " session, game)"
    " SELECT id, started_at, max_points, double_in, double_out, rim1, rim2, rim3, rim4, rim5,"
    " rim6, mode, practice_target, player1, player2, winner, match, set_number, leg, session,"
    " game FROM games;"
    "DROP TABLE games;"
    "ALTER TABLE games_solo RENAME TO games;"
    "CREATE INDEX practice_games_by_player ON games (player1) WHERE mode = 'practice';"
    "CREATE INDEX games_by_session ON games (session);"
    "CREATE INDEX solo_games_by_player ON games (player1, game) WHERE mode = 'solo';",
};

// Work of a step that SQL alone cannot do, run in its transaction after its SQL.
using StepWork = bool (*)(sqlite3*, std::string&);
const StepWork AFTER_STEP[] = {nullptr, nullptr, StoredFigures::refigureAll, nullptr, nullptr};
static_assert(std::size(AFTER_STEP) == std::size(STEPS), "one entry per step");

// Runs `sql`; on failure says what went wrong and of which kind, before a rollback
// replaces the connection's error with its own.
bool exec(sqlite3* db, const char* sql, std::string& error, HistoryProblem* problem = nullptr)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = HistoryProblems::message(db);
    if (problem)
        *problem = HistoryProblems::of(db);
    return false;
}

}  // namespace

const int HISTORY_SCHEMA_VERSION = static_cast<int>(std::size(STEPS));

int historyVersion(sqlite3* db, std::string& error, HistoryProblem& problem)
{
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
        // No tarvelin wrote this: the header is damaged.
        if (version < 0) {
            error = "damaged (its schema version reads " + std::to_string(version) + ")";
            problem = HistoryProblem::Damaged;
            version = -1;
        }
    } else {
        error = HistoryProblems::message(db);
        problem = HistoryProblems::of(db);
    }
    sqlite3_finalize(statement);
    return version;
}

bool migrateHistory(sqlite3* db, std::string& error, HistoryProblem& problem)
{
    return migrateHistory(db, error, HISTORY_SCHEMA_VERSION, problem);
}

bool migrateHistory(sqlite3* db, std::string& error, int target)
{
    HistoryProblem ignored;
    return migrateHistory(db, error, target, ignored);
}

bool migrateHistory(sqlite3* db, std::string& error, int target, HistoryProblem& problem)
{
    problem = HistoryProblem::None;
    for (;;) {
        int version = historyVersion(db, error, problem);
        if (version < 0)
            return false;
        if (version > HISTORY_SCHEMA_VERSION) {
            problem = HistoryProblem::Newer;
            error = "written by a newer tarvelin (schema version " + std::to_string(version) +
                    ", this one knows up to " + std::to_string(HISTORY_SCHEMA_VERSION) + ")";
            return false;
        }
        if (version >= target)
            return true;
        // IMMEDIATE takes the write lock before reading the version again, so two games
        // started together do not both run the same step.
        if (!exec(db, "BEGIN IMMEDIATE", error, &problem))
            return false;
        std::string ignored;
        const int again = historyVersion(db, error, problem);
        if (again < 0) {
            exec(db, "ROLLBACK", ignored);
            return false;
        }
        // Another game may have taken the step meanwhile: then the loop reads on.
        if (again == version) {
            const std::string bump = "PRAGMA user_version = " + std::to_string(version + 1);
            const StepWork work = AFTER_STEP[version];
            bool done = exec(db, STEPS[version], error, &problem);
            if (done && work && !work(db, error)) {
                problem = HistoryProblems::of(db);
                done = false;
            }
            if (!done || !exec(db, bump.c_str(), error, &problem)) {
                exec(db, "ROLLBACK", ignored);
                return false;
            }
        }
        if (!exec(db, "COMMIT", error, &problem)) {
            exec(db, "ROLLBACK", ignored);
            return false;
        }
    }
}
