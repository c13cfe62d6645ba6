/*
 * Reads practice darts back out of the history, either as one flat list for a single player or
 * grouped by practice game with the board's rims. Both readers first go through openToRead, whose
 * three outcomes they keep apart: a failure is passed on, false gives an empty list, and true lets
 * the query run. Rows are then stepped in game, turn and dart order, and a step that ends in an
 * error discards what was gathered instead of returning part of it.
 */
#include "history/recorded_practice_dart.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "history/history_database.h"
#include "history/sqlite_statement.h"
#include "text/shown_name.h"

namespace {

// Opens the history for reading only; whether it holds anything to read. No file, or one
// without tables yet, is no error and nothing to read.
Result<bool> openToRead(const std::string& path, HistoryDatabase& database)
{
    // Checked before opening, so a path with no file gives false instead of an error from the
    // open. Whatever makes stat fail counts as no file.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (const Status opened = database.open(path, HistoryDatabase::Access::ReadOnly);
        !opened.ok())
        return Failure{opened.error()};
    // Version 0 means no migration step has created the tables yet, so a query on games would
    // fail.
    return database.version() != 0;
}

}  // namespace

Result<std::vector<RecordedPracticeDart>> readPracticeDarts(const std::string& path,
                                                            const std::string& name)
{
    std::vector<RecordedPracticeDart> darts;
    HistoryDatabase database;
    const Result<bool> read = openToRead(path, database);
    if (!read.ok())
        return Failure{read.error()};
    if (!read.value())
        return darts;
    // Declared after database, so it is destroyed before the connection it was prepared on.
    SqliteStatement query;
    if (const Status prepared = query.prepare(database.handle(),
                                              "SELECT d.x, d.y, g.practice_target FROM games g"
                                              " JOIN darts d ON d.game = g.id"
                                              " WHERE g.mode = 'practice' AND g.player1 = ?"
                                              " ORDER BY g.id, d.turn, d.dart");
        !prepared.ok())
        return Failure{prepared.error()};
    sqlite3_stmt* s = query.get();
    const std::string recorded = ShownName::limited(name);  // as the game cut it
    sqlite3_bind_text(s, 1, recorded.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* target = sqlite3_column_text(s, 2);
        // The text is copied here because SQLite's pointer lasts only until the next step.
        darts.push_back({static_cast<float>(sqlite3_column_double(s, 0)),
                         static_cast<float>(sqlite3_column_double(s, 1)),
                         target ? reinterpret_cast<const char*>(target) : ""});
    }
    // The loop also ends on an error, and only SQLITE_DONE means that every row was read.
    if (rc != SQLITE_DONE)
        return Failure{sqlite3_errmsg(database.handle())};
    return darts;
}

Result<std::vector<RecordedPracticeSession>> readPracticeSessions(const std::string& path,
                                                                  const std::string& name)
{
    std::vector<RecordedPracticeSession> sessions;
    HistoryDatabase database;
    const Result<bool> read = openToRead(path, database);
    if (!read.ok())
        return Failure{read.error()};
    if (!read.value())
        return sessions;
    SqliteStatement query;
    if (const Status prepared = query.prepare(
            database.handle(),
            "SELECT g.id, g.player1, g.started_at, g.practice_target, g.rim1, g.rim2,"
            " g.rim3, g.rim4, g.rim5, g.rim6, d.x, d.y FROM games g"
            " JOIN darts d ON d.game = g.id"
            " WHERE g.mode = 'practice' AND (?1 = '' OR g.player1 = ?1)"
            " ORDER BY g.player1, g.id, d.turn, d.dart");
        !prepared.ok())
        return Failure{prepared.error()};
    sqlite3_stmt* s = query.get();
    // An empty name stays empty so that ?1 = '' holds and every player's games match. Both uses of
    // ?1 share the one binding below.
    const std::string recorded = name.empty() ? std::string() : ShownName::limited(name);
    sqlite3_bind_text(s, 1, recorded.c_str(), -1, SQLITE_TRANSIENT);
    auto text = [s](int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    long long lastGame = -1;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const long long game = sqlite3_column_int64(s, 0);
        // The join repeats the game's columns on each dart's row, and the ordering keeps a game's
        // rows together, so a changed id starts a new session: ids 4, 4, 7 give two sessions, of
        // two darts and one. A game without darts yields no row and so no session.
        if (sessions.empty() || game != lastGame) {
            lastGame = game;
            RecordedPracticeSession session;
            session.player = text(1);
            session.startedAt = text(2);
            session.target = text(3);
            // Columns 4 to 9 hold rim1 to rim6, so the SELECT's order must stay in step with these
            // indexes and with x and y at 10 and 11.
            for (int i = 0; i < 6; ++i)
                session.rims[i] = sqlite3_column_int(s, 4 + i);
            sessions.push_back(std::move(session));
        }
        sessions.back().darts.push_back({static_cast<float>(sqlite3_column_double(s, 10)),
                                         static_cast<float>(sqlite3_column_double(s, 11)),
                                         sessions.back().target});
    }
    if (rc != SQLITE_DONE)
        return Failure{sqlite3_errmsg(database.handle())};
    return sessions;
}
