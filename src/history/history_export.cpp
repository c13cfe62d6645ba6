/*
 * Reads darts from the history in one query and builds the whole CSV text in memory before
 * anything is written. exportHistory() opens the database and steps through the rows, and
 * addDart() turns each row into one record. Writing comes last, after the query has ended without
 * an error and at least one dart was found, so a failure on the way leaves the output untouched.
 */
#include "history/history_export.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "history/history_database.h"
#include "history/sqlite_statement.h"
#include "platform/atomic_replace.h"
#include "strategy/regulation_board.h"
#include "text/csv_text.h"
#include "text/shown_name.h"

namespace {

// The order must match the order in which addDart() writes its fields, since nothing else ties a
// name to its value.
const char* const HEADER[] = {"game",  "started_at", "set",   "leg",    "turn",
                              "dart",  "player",     "seat",  "aim",    "x",
                              "y",     "x_mm",       "y_mm",  "ring",   "sector",
                              "points", "score_before", "score_after", "bust", "rules",
                              // Added after the others, so that readers by position still
                              // find every earlier column where it was.
                              "game_kind", "match"};

const char* const DARTS =
    "SELECT g.id, g.started_at, IFNULL(g.set_number, 1), IFNULL(g.leg, 1), d.turn, d.dart,"
    " CASE d.player WHEN 0 THEN g.player1 ELSE g.player2 END AS name, d.player,"
    " g.practice_target, d.x, d.y, d.ring, d.sector, d.points, d.score_before, d.score_after,"
    " d.bust, g.mode, g.max_points, g.double_in, g.double_out, g.rim6, g.game, g.match"
    " FROM darts d JOIN games g ON g.id = d.game"
    " WHERE ?1 IS NULL OR name = ?1"
    " ORDER BY g.id, d.turn, d.player, d.dart";

std::string columnText(sqlite3_stmt* s, int column)
{
    // The text is null for an SQL NULL, which becomes an empty string. The length is asked for
    // after the text, so it counts the bytes of that same UTF-8 form.
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

std::string rulesOf(sqlite3_stmt* s)
{
    if (columnText(s, 17) == "practice")
        return "practice";
    // 501 with flags 0 and 1 gives "501 double out"; 301 with 1 and 0 gives "301 double in,
    // straight out".
    std::string rules = std::to_string(sqlite3_column_int(s, 18));
    if (sqlite3_column_int(s, 19) != 0)
        rules += " double in,";
    rules += sqlite3_column_int(s, 20) != 0 ? " double out" : " straight out";
    return rules;
}

void addDart(CsvText& csv, sqlite3_stmt* s)
{
    // Of these six columns only started_at, column 1, is text; the others are whole numbers.
    for (int column = 0; column < 6; ++column) {
        if (column == 1)
            csv.field(columnText(s, column));
        else
            csv.field(static_cast<long long>(sqlite3_column_int64(s, column)));
    }
    csv.field(columnText(s, 6));
    // Seats are stored from 0 and written from 1.
    csv.field(sqlite3_column_int64(s, 7) + 1);
    csv.field(columnText(s, 8));
    const double x = sqlite3_column_double(s, 9);
    const double y = sqlite3_column_double(s, 10);
    // The query brings only rim6, which takes the last place. The scale made from it turns board
    // radii into millimetres: at 200 mm to the radius, an x of 0.5 is written as 100.00.
    const int rims[6] = {0, 0, 0, 0, 0, sqlite3_column_int(s, 21)};
    const double mm = mmPerBoardRadius(rims);
    csv.field(x, 6);
    csv.field(y, 6);
    csv.field(x * mm, 2);
    csv.field(y * mm, 2);
    csv.field(columnText(s, 11));
    // Sector, points, the score before, the score after and the bust flag, in the header's order.
    for (int column = 12; column <= 16; ++column)
        csv.field(static_cast<long long>(sqlite3_column_int64(s, column)));
    csv.field(rulesOf(s));
    csv.field(columnText(s, 22));
    // Empty for a game that was no match of its own: a single leg, practice or a solo game.
    if (sqlite3_column_type(s, 23) == SQLITE_NULL)
        csv.field(std::string());
    else
        csv.field(static_cast<long long>(sqlite3_column_int64(s, 23)));
    csv.endRecord();
}

}  // namespace

int exportHistory(const std::string& path, const std::string& file, const std::string& name,
                  std::FILE* out, std::FILE* err)
{
    // Checked before opening, so that a history not yet made is told as having no games rather
    // than as a database error.
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        std::fprintf(err, "tarvelin: no games in the history yet (%s)\n",
                     path.empty() ? "no home directory" : path.c_str());
        return 1;
    }
    HistoryDatabase database;
    SqliteStatement query;
    CsvText csv;
    for (const char* column : HEADER)
        csv.field(column);
    csv.endRecord();
    long long darts = 0;
    Status ready = database.open(path, HistoryDatabase::Access::ReadOnly);
    // A history without tables yet holds no darts.
    if (ready.ok() && database.version() > 0)
        ready = query.prepare(database.handle(), DARTS);
    if (ready.ok() && database.version() > 0) {
        sqlite3_stmt* s = query.get();
        // Asked for as it was recorded: cut as the game cut it.
        const std::string recorded = ShownName::limited(name);
        // A parameter left unbound is NULL in SQLite, which is how an empty name selects everyone.
        if (!name.empty())
            sqlite3_bind_text(s, 1, recorded.c_str(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            addDart(csv, s);
            ++darts;
        }
        // The loop also ends on an error such as a busy or damaged file; without this check the
        // rows read so far would pass for the whole history.
        if (rc != SQLITE_DONE)
            ready = Failure{sqlite3_errmsg(database.handle())};
    }
    if (!ready.ok()) {
        std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), ready.error().c_str());
        return 1;
    }
    if (darts == 0) {
        if (name.empty())
            std::fprintf(err, "tarvelin: no games in the history yet (%s)\n", path.c_str());
        else
            std::fprintf(err, "tarvelin: no darts of \"%s\" in the history (%s)\n",
                         ShownName::forTerminal(name).c_str(), path.c_str());
        return 1;
    }
    if (file == "-") {
        // The flush counts too: buffered output may meet a full disk or closed pipe only there.
        if (std::fwrite(csv.text().data(), 1, csv.text().size(), out) != csv.text().size() ||
            std::fflush(out) != 0) {
            std::fprintf(err, "tarvelin: the standard output could not take the darts\n");
            return 1;
        }
        return 0;
    }
    // The settings' all-or-nothing path: the old file stays until the new one is whole.
    const Status written = replaceFile(finalTarget(file), csv.text());
    // The message and the exit status are taken separately, so a status that is ok but carries a
    // message is still printed and returns 0.
    if (!written.error().empty())
        std::fprintf(err, "tarvelin: %s\n", written.error().c_str());
    return written.ok() ? 0 : 1;
}
