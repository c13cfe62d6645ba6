#include "history/history_report.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "history/history_database.h"
#include "history/sqlite_statement.h"
#include "stats/player_record.h"
#include "text/shown_name.h"

namespace {

const int LAST_GAME_COUNT = 10;

// The session of the player's newest game: their latest run of the game (the newest games
// are the ones recorded with a session, if any are).
#define LATEST_SESSION                                                                    \
    "(SELECT g2.session FROM game_players p2 JOIN games g2 ON g2.id = p2.game"             \
    " WHERE p2.name = ?1 ORDER BY p2.game DESC LIMIT 1)"

// The player's games each column counts, as rows of game_players: all of them, the newest
// ten, and those of their latest session. The session's games are found from the session
// (CROSS JOIN keeps that order), not by visiting every game of the player.
const char* const SCOPES[] = {
    "SELECT * FROM game_players WHERE name = ?1",
    "SELECT * FROM game_players WHERE name = ?1 ORDER BY game DESC LIMIT ?2",
    "SELECT p.* FROM games g CROSS JOIN game_players p ON p.name = ?1 AND p.game = g.id"
    " WHERE g.session = " LATEST_SESSION,
};
const int SCOPE_COUNT = 3;

// Sums a player's per-game rows.
std::string sumsOf(const char* scope)
{
    return std::string("SELECT COUNT(*), SUM(won), SUM(darts), SUM(points), SUM(first_nine_darts),"
                       " SUM(first_nine_points), SUM(checkout_darts), SUM(checkout_hits),"
                       " SUM(tons), SUM(ton_forties), SUM(one_eighties),"
                       " SUM(CASE WHEN won THEN darts END), MIN(CASE WHEN won THEN darts END)"
                       " FROM (") +
           scope + ")";
}

// The darts at each double and their hits, a row per game, in the scope's games; added
// up by the reader, which costs less than a GROUP BY over every game of a long history.
std::string doublesOf(int scope)
{
    std::string rows = "SELECT double, darts, hits FROM game_player_doubles WHERE name = ?1";
    if (scope > 0)
        rows += std::string(" AND game IN (SELECT game FROM (") + SCOPES[scope] + "))";
    return rows;
}

// A player's matches of more than one leg, with the side they played, newest first; the
// last ten are the newest ten matches (a game of one leg is counted as a game only), the
// session's those with a leg in the latest session.
std::string matchesOf(int scope)
{
    std::string matches = "SELECT DISTINCT g.match AS id, p.player AS side FROM (" +
                          std::string(scope == 2 ? SCOPES[2] : SCOPES[0]) +
                          ") p JOIN games g ON g.id = p.game WHERE g.match IS NOT NULL";
    matches += " ORDER BY g.match DESC";
    if (scope == 1)
        matches += " LIMIT ?2";
    return "SELECT COUNT(*), IFNULL(SUM(m.winner = s.side), 0) FROM (" + matches +
           ") s JOIN matches m ON m.id = s.id";
}

struct MatchRecord {
    long long matches = 0;
    long long wins = 0;
};

// The statements of one column.
struct Scope {
    SqliteStatement sums, doubles, matches;
    PlayerRecord record;
    MatchRecord matchRecord;
};

void bindName(sqlite3_stmt* s, const std::string& name)
{
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(s) > 1)
        sqlite3_bind_int(s, 2, LAST_GAME_COUNT);
}

bool failed(sqlite3_stmt* s, std::string& error)
{
    error = sqlite3_errmsg(sqlite3_db_handle(s));
    sqlite3_reset(s);
    return false;
}

bool readScope(Scope& scope, const std::string& name, std::string& error)
{
    sqlite3_stmt* s = scope.sums.get();
    bindName(s, name);
    if (sqlite3_step(s) != SQLITE_ROW)
        return failed(s, error);
    PlayerRecord& record = scope.record;
    record = PlayerRecord();
    long long* sums[] = {&record.games,         &record.wins,           &record.darts,
                         &record.points,        &record.firstNineDarts, &record.firstNinePoints,
                         &record.checkoutDarts, &record.checkoutHits,   &record.tons,
                         &record.tonForties,    &record.oneEighties,    &record.wonLegDarts};
    for (int i = 0; i < 12; ++i)
        *sums[i] = sqlite3_column_int64(s, i);
    record.bestLegDarts = sqlite3_column_int(s, 12);  // NULL reads as 0: no win
    sqlite3_reset(s);

    s = scope.doubles.get();
    bindName(s, name);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const int d = sqlite3_column_int(s, 0);
        if (d >= 1 && d <= 20) {
            record.doubleDarts[d] += sqlite3_column_int64(s, 1);
            record.doubleHits[d] += sqlite3_column_int64(s, 2);
        }
    }
    if (rc != SQLITE_DONE)
        return failed(s, error);
    sqlite3_reset(s);

    s = scope.matches.get();
    bindName(s, name);
    if (sqlite3_step(s) != SQLITE_ROW)
        return failed(s, error);
    scope.matchRecord.matches = sqlite3_column_int64(s, 0);
    scope.matchRecord.wins = sqlite3_column_int64(s, 1);
    sqlite3_reset(s);
    return true;
}

std::string count(long long n)
{
    return std::to_string(n);
}

// The darts decide between a number and a dash, so a player who threw but scored nothing shows
// 0.00 rather than "-".
std::string average(double value, long long darts)
{
    if (darts == 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The value is already a percentage: 1 hit from 3 tries comes in as about 33.33 and prints as
// 33.3%.
std::string percent(double value, long long tries)
{
    if (tries == 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", value);
    return text;
}

std::string hitsOf(long long hits, long long darts)
{
    if (darts == 0)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%lld/%lld %.0f%%", hits, darts, percentOf(hits, darts));
    return text;
}

long long sumOf(const long long (&perDouble)[21])
{
    long long sum = 0;
    for (int d = 1; d <= 20; ++d)
        sum += perDouble[d];
    return sum;
}

void printRecord(std::FILE* out, const std::string& name, const Scope (&scopes)[SCOPE_COUNT])
{
    // A column with no games (a session recorded before sessions were) shows "-" throughout.
    auto row = [&](const char* label, auto value) {
        std::fprintf(out, "  %-20s", label);
        for (const Scope& scope : scopes)
            std::fprintf(out, " %11s", scope.record.games == 0 ? "-" : value(scope).c_str());
        std::fputc('\n', out);
    };
    const PlayerRecord& all = scopes[0].record;
    std::fprintf(out, "%s\n", ShownName::forTerminal(name).c_str());
    std::fprintf(out, "  %-20s %11s %11s %11s\n", "", "all time", "last 10", "session");
    row("games", [](const Scope& s) { return count(s.record.games); });
    row("wins", [](const Scope& s) { return count(s.record.wins); });
    // Only for a player who has played a match of more than one leg; each leg is a game.
    if (scopes[0].matchRecord.matches > 0) {
        row("matches", [](const Scope& s) { return count(s.matchRecord.matches); });
        row("match wins", [](const Scope& s) { return count(s.matchRecord.wins); });
    }
    row("three-dart average",
        [](const Scope& s) { return average(s.record.threeDartAverage(), s.record.darts); });
    row("first-nine average", [](const Scope& s) {
        return average(s.record.firstNineAverage(), s.record.firstNineDarts);
    });
    row("checkout percentage", [](const Scope& s) {
        return percent(s.record.checkoutPercentage(), s.record.checkoutDarts);
    });
    row("at a double", [](const Scope& s) {
        return hitsOf(sumOf(s.record.doubleHits), sumOf(s.record.doubleDarts));
    });
    row("100+", [](const Scope& s) { return count(s.record.tons); });
    row("140+", [](const Scope& s) { return count(s.record.tonForties); });
    row("180", [](const Scope& s) { return count(s.record.oneEighties); });
    row("best leg (darts)", [](const Scope& s) {
        return s.record.bestLegDarts ? count(s.record.bestLegDarts) : std::string("-");
    });
    row("darts per leg won", [](const Scope& s) {
        return average(s.record.dartsPerLegWon(), s.record.wins);
    });
    // Each double thrown at over all time, most darts first, the higher among equals.
    int doubles[20];
    int shown = 0;
    for (int d = 1; d <= 20; ++d)
        if (all.doubleDarts[d] > 0)
            doubles[shown++] = d;
    std::sort(doubles, doubles + shown, [&](int x, int y) {
        return all.doubleDarts[x] != all.doubleDarts[y] ? all.doubleDarts[x] > all.doubleDarts[y]
                                                        : x > y;
    });
    for (int i = 0; i < shown; ++i) {
        const int d = doubles[i];
        const std::string label = "D" + std::to_string(d);
        row(label.c_str(), [d](const Scope& s) {
            return hitsOf(s.record.doubleHits[d], s.record.doubleDarts[d]);
        });
    }
}

// A player's finished games of one solo game: how many, the best result (Around the Clock's
// fewest darts, the others' highest) and the latest.
struct SoloRecord {
    long long played = 0;
    long long best = 0;
    long long last = 0;
};
const int SOLO_GAME_COUNT = 3;
const char* const SOLO_GAMES[SOLO_GAME_COUNT] = {"around-the-clock", "bobs-27", "121"};
const char* const SOLO_LABELS[SOLO_GAME_COUNT] = {"around the clock", "bob's 27", "121"};
// Through the partial index of solo games by player, not every game of the history.
const char* const SOLO_RECORDS =
    "SELECT game, COUNT(*),"
    " CASE WHEN game = 'around-the-clock' THEN MIN(result) ELSE MAX(result) END,"
    " (SELECT g2.result FROM games g2 WHERE g2.mode = 'solo' AND g2.player1 = ?1"
    " AND g2.game = g.game AND g2.result IS NOT NULL ORDER BY g2.id DESC LIMIT 1)"
    " FROM games g WHERE mode = 'solo' AND player1 = ?1 AND result IS NOT NULL GROUP BY game";

bool readSolo(SqliteStatement& statement, const std::string& name,
              SoloRecord (&records)[SOLO_GAME_COUNT], std::string& error)
{
    sqlite3_stmt* s = statement.get();
    bindName(s, name);
    for (SoloRecord& record : records)
        record = SoloRecord();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* game = sqlite3_column_text(s, 0);
        for (int g = 0; game && g < SOLO_GAME_COUNT; ++g)
            if (std::string(reinterpret_cast<const char*>(game)) == SOLO_GAMES[g])
                records[g] = {sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2),
                              sqlite3_column_int64(s, 3)};
    }
    if (rc != SQLITE_DONE)
        return failed(s, error);
    sqlite3_reset(s);
    return true;
}

bool anySolo(const SoloRecord (&records)[SOLO_GAME_COUNT])
{
    return std::any_of(std::begin(records), std::end(records),
                       [](const SoloRecord& r) { return r.played > 0; });
}

// The solo games under the record, a line for each game played.
void printSolo(std::FILE* out, const SoloRecord (&records)[SOLO_GAME_COUNT])
{
    if (!anySolo(records))
        return;
    std::fprintf(out, "  %-20s %11s %11s %11s\n", "solo games", "played", "best", "last");
    for (int g = 0; g < SOLO_GAME_COUNT; ++g)
        if (records[g].played > 0)
            std::fprintf(out, "  %-20s %11lld %11lld %11lld\n", SOLO_LABELS[g], records[g].played,
                         records[g].best, records[g].last);
}

// Said under the records: how they are counted.
const char* const REPORT_CONVENTION =
    "A bust turn is three darts and no points; the first nine, a leg's first 3 turns.";
const char* const SOLO_CONVENTION =
    "Solo games: around the clock counts darts (the fewest is best), bob's 27 the final score,\n"
    "121 the highest target finished.";

// The players to report: the one asked for, or everyone with an X01 record or a solo game.
void readNames(const HistoryDatabase& database, const std::string& name,
               std::vector<std::string>& names, std::string& error)
{
    if (!name.empty()) {
        // Asked for as it was recorded: cut as the game cut it.
        names.push_back(ShownName::limited(name));
        return;
    }
    SqliteStatement players;
    if (!players.prepare(database.handle(),
                         // DISTINCT first, along the key's names: the union then has
                         // a row a player, not one a game.
                         "SELECT name FROM (SELECT DISTINCT name FROM game_players)"
                         " UNION SELECT player1 FROM games WHERE mode = 'solo' ORDER BY 1",
                         error))
        return;
    int rc;
    // A damaged page can read as a row without a name: there is no one to report.
    while ((rc = sqlite3_step(players.get())) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(players.get(), 0))
            names.push_back(reinterpret_cast<const char*>(text));
    }
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(database.handle());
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
    Scope scopes[SCOPE_COUNT];
    SqliteStatement solo;
    SoloRecord soloRecords[SOLO_GAME_COUNT];
    bool soloShown = false;
    const Status opened = database.open(path, HistoryDatabase::Access::ReadOnly);
    error = opened.error();
    bool prepared = opened.ok() && database.version() > 0;
    for (int i = 0; prepared && i < SCOPE_COUNT; ++i)
        prepared = scopes[i].sums.prepare(database.handle(), sumsOf(SCOPES[i]).c_str(), error) &&
                   scopes[i].doubles.prepare(database.handle(), doublesOf(i).c_str(), error) &&
                   scopes[i].matches.prepare(database.handle(), matchesOf(i).c_str(), error);
    prepared = prepared && solo.prepare(database.handle(), SOLO_RECORDS, error);
    if (prepared)
        readNames(database, name, names, error);
    if (!error.empty()) {
        std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }

    int printed = 0;
    for (const std::string& player : names) {
        for (Scope& scope : scopes) {
            if (!readScope(scope, player, error)) {
                std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
        }
        if (!readSolo(solo, player, soloRecords, error)) {
            std::fprintf(err, "tarvelin: history: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        if (scopes[0].record.games == 0 && !anySolo(soloRecords))
            continue;
        if (printed++ > 0)
            std::fputc('\n', out);
        if (scopes[0].record.games > 0)
            printRecord(out, player, scopes);
        else
            std::fprintf(out, "%s\n", ShownName::forTerminal(player).c_str());
        printSolo(out, soloRecords);
        soloShown = soloShown || anySolo(soloRecords);
    }
    if (printed == 0) {
        if (name.empty())
            std::fprintf(err, "tarvelin: no games in the history yet (%s)\n", path.c_str());
        else
            std::fprintf(err, "tarvelin: no games of \"%s\" in the history (%s)\n",
                         ShownName::forTerminal(name).c_str(), path.c_str());
        return 1;
    }
    std::fprintf(out, "\n%s\n", REPORT_CONVENTION);
    if (soloShown)
        std::fprintf(out, "%s\n", SOLO_CONVENTION);
    return 0;
}
