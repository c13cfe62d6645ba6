#include "history/history_report.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <vector>

#include "history/history_database.h"
#include "history/sqlite_statement.h"
#include "stats/player_record.h"
#include "text/shown_name.h"

namespace {

// Sums a player's per-game rows, which the table keeps together in game order.
const char* const SUMS =
    "SELECT COUNT(*), SUM(won), SUM(darts), SUM(points), SUM(first_nine_darts),"
    " SUM(first_nine_points), SUM(checkout_darts), SUM(checkout_hits), SUM(tons),"
    " SUM(ton_forties), SUM(one_eighties), MIN(CASE WHEN won THEN darts END)";
const std::string ALL_TIME = std::string(SUMS) + " FROM game_players WHERE name = ?1";
const std::string LAST_GAMES = std::string(SUMS) +
                               " FROM (SELECT * FROM game_players WHERE name = ?1"
                               " ORDER BY game DESC LIMIT ?2)";

const int LAST_GAME_COUNT = 10;

// A player's matches of more than one leg, with the side they played, newest first; the
// last ten are the newest ten matches (a game of one leg is counted as a game only).
const char* const PLAYER_MATCHES =
    "SELECT DISTINCT g.match AS id, p.player AS side FROM game_players p"
    " JOIN games g ON g.id = p.game WHERE p.name = ?1 AND g.match IS NOT NULL"
    " ORDER BY g.match DESC";
const std::string ALL_MATCHES = std::string("SELECT COUNT(*), IFNULL(SUM(m.winner = s.side), 0)"
                                            " FROM (") +
                                PLAYER_MATCHES + ") s JOIN matches m ON m.id = s.id";
const std::string LAST_MATCHES = std::string("SELECT COUNT(*), IFNULL(SUM(m.winner = s.side), 0)"
                                             " FROM (") +
                                 PLAYER_MATCHES + " LIMIT ?2) s JOIN matches m ON m.id = s.id";

struct MatchRecord {
    long long matches = 0;
    long long wins = 0;
};

bool readMatches(SqliteStatement& query, const std::string& name, MatchRecord& record,
                 std::string& error)
{
    sqlite3_stmt* s = query.get();
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(s) > 1)
        sqlite3_bind_int(s, 2, LAST_GAME_COUNT);
    const bool read = sqlite3_step(s) == SQLITE_ROW;
    if (read) {
        record.matches = sqlite3_column_int64(s, 0);
        record.wins = sqlite3_column_int64(s, 1);
    } else {
        error = sqlite3_errmsg(sqlite3_db_handle(s));
    }
    sqlite3_reset(s);
    return read;
}

bool readRecord(SqliteStatement& query, const std::string& name, PlayerRecord& record,
                std::string& error)
{
    sqlite3_stmt* s = query.get();
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(s) > 1)
        sqlite3_bind_int(s, 2, LAST_GAME_COUNT);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        error = sqlite3_errmsg(sqlite3_db_handle(s));
        sqlite3_reset(s);
        return false;
    }
    record = PlayerRecord();
    long long* sums[] = {&record.games,         &record.wins,           &record.darts,
                         &record.points,        &record.firstNineDarts, &record.firstNinePoints,
                         &record.checkoutDarts, &record.checkoutHits,   &record.tons,
                         &record.tonForties,    &record.oneEighties};
    for (int i = 0; i < 11; ++i)
        *sums[i] = sqlite3_column_int64(s, i);
    record.bestLegDarts = sqlite3_column_int(s, 11);  // NULL reads as 0: no win
    sqlite3_reset(s);
    return true;
}

void printRow(std::FILE* out, const char* label, const std::string& all, const std::string& last)
{
    std::fprintf(out, "  %-20s %9s %9s\n", label, all.c_str(), last.c_str());
}

std::string count(long long n)
{
    return std::to_string(n);
}

std::string average(double value, long long darts)
{
    if (darts == 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string percent(double value, long long tries)
{
    if (tries == 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", value);
    return text;
}

void printRecord(std::FILE* out, const std::string& name, const PlayerRecord& all,
                 const PlayerRecord& last, const MatchRecord& allMatches,
                 const MatchRecord& lastMatches)
{
    std::fprintf(out, "%s\n", ShownName::forTerminal(name).c_str());
    std::fprintf(out, "  %-20s %9s %9s\n", "", "all time", "last 10");
    printRow(out, "games", count(all.games), count(last.games));
    printRow(out, "wins", count(all.wins), count(last.wins));
    // Only for a player who has played a match of more than one leg; each leg is a game.
    if (allMatches.matches > 0) {
        printRow(out, "matches", count(allMatches.matches), count(lastMatches.matches));
        printRow(out, "match wins", count(allMatches.wins), count(lastMatches.wins));
    }
    printRow(out, "three-dart average", average(all.threeDartAverage(), all.darts),
             average(last.threeDartAverage(), last.darts));
    printRow(out, "first-nine average", average(all.firstNineAverage(), all.firstNineDarts),
             average(last.firstNineAverage(), last.firstNineDarts));
    printRow(out, "checkout percentage", percent(all.checkoutPercentage(), all.checkoutDarts),
             percent(last.checkoutPercentage(), last.checkoutDarts));
    printRow(out, "100+", count(all.tons), count(last.tons));
    printRow(out, "140+", count(all.tonForties), count(last.tonForties));
    printRow(out, "180", count(all.oneEighties), count(last.oneEighties));
    printRow(out, "best leg (darts)", all.bestLegDarts ? count(all.bestLegDarts) : "-",
             last.bestLegDarts ? count(last.bestLegDarts) : "-");
}

}  // namespace

int printHistoryReport(const std::string& path, const std::string& name, std::FILE* out,
                       std::FILE* err)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        std::fprintf(err, "tarvelin: no games in the history yet (%s)\n",
                     path.empty() ? "no home directory" : path.c_str());
        return 1;
    }
    std::string error;
    HistoryDatabase database;
    std::vector<std::string> names;
    SqliteStatement allTime, lastGames, allMatches, lastMatches;
    if (database.open(path, HistoryDatabase::Access::ReadOnly, error) && database.version() > 0 &&
        allTime.prepare(database.handle(), ALL_TIME.c_str(), error) &&
        lastGames.prepare(database.handle(), LAST_GAMES.c_str(), error) &&
        allMatches.prepare(database.handle(), ALL_MATCHES.c_str(), error) &&
        lastMatches.prepare(database.handle(), LAST_MATCHES.c_str(), error)) {
        if (!name.empty()) {
            // Asked for as it was recorded: cut as the game cut it.
            names.push_back(ShownName::limited(name));
        } else {
            SqliteStatement players;
            if (players.prepare(database.handle(),
                                "SELECT DISTINCT name FROM game_players ORDER BY name", error)) {
                int rc;
                // A damaged page can read as a row without a name: there is no one to report.
                while ((rc = sqlite3_step(players.get())) == SQLITE_ROW) {
                    if (const unsigned char* text = sqlite3_column_text(players.get(), 0))
                        names.push_back(reinterpret_cast<const char*>(text));
                }
                if (rc != SQLITE_DONE)
                    error = sqlite3_errmsg(database.handle());
            }
        }
    }
    if (!error.empty()) {
        std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }

    int printed = 0;
    for (const std::string& player : names) {
        PlayerRecord all, last;
        MatchRecord matchesAll, matchesLast;
        if (!readRecord(allTime, player, all, error) ||
            !readRecord(lastGames, player, last, error) ||
            !readMatches(allMatches, player, matchesAll, error) ||
            !readMatches(lastMatches, player, matchesLast, error)) {
            std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        if (all.games == 0)
            continue;
        if (printed++ > 0)
            std::fputc('\n', out);
        printRecord(out, player, all, last, matchesAll, matchesLast);
    }
    if (printed == 0) {
        if (name.empty())
            std::fprintf(err, "tarvelin: no games in the history yet (%s)\n", path.c_str());
        else
            std::fprintf(err, "tarvelin: no games of \"%s\" in the history (%s)\n",
                         ShownName::forTerminal(name).c_str(), path.c_str());
        return 1;
    }
    return 0;
}
