/*
 * Turns a player's game statistics into database rows, and can rebuild those rows from the
 * recorded darts. write() fills and runs the two statements that prepare() must have made ready.
 * refigureAll() lists the players with their games' rules, passes each one's stored darts through
 * gameStats() and hands the result to a StoredFigures of its own. A failure returns at once,
 * leaving rows already written for the caller's transaction to undo.
 */
#include "history/stored_figures.h"

#include <sqlite3.h>

#include <vector>

#include "stats/game_stats.h"

Status StoredFigures::prepare(sqlite3* db)
{
    Status player =
        savePlayer.prepare(db,
                           "INSERT OR REPLACE INTO game_players (game, player, name, darts, points,"
                           " first_nine_darts, first_nine_points, checkout_darts, checkout_hits,"
                           " tons, ton_forties, one_eighties, highest_turn, won)"
                           " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!player.ok())
        return player;
    return saveDouble.prepare(db,
                              "INSERT OR REPLACE INTO game_player_doubles (name, game, player,"
                              " double, darts, hits) VALUES (?,?,?,?,?,?)");
}

// Has to happen before the connection is closed, since sqlite3_close() refuses with SQLITE_BUSY
// while a statement is still unfinalised.
void StoredFigures::finalize()
{
    savePlayer.finalize();
    saveDouble.finalize();
}

Status StoredFigures::write(long long game, int player, const std::string& name,
                            const PlayerGameStats& f)
{
    sqlite3_stmt* s = savePlayer.get();
    sqlite3_bind_int64(s, 1, game);
    sqlite3_bind_int(s, 2, player);
    sqlite3_bind_text(s, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    // The order must match the INSERT's columns from darts to won, which are parameters 4 to 14. A
    // new figure means changing the column list, the placeholders, this array and the loop's 11
    // together.
    const int values[] = {f.darts,         f.points,       f.firstNineDarts, f.firstNinePoints,
                          f.checkoutDarts, f.checkoutHits, f.tons,           f.tonForties,
                          f.oneEighties,   f.highestTurn,  f.won ? 1 : 0};
    for (int i = 0; i < 11; ++i)
        sqlite3_bind_int(s, 4 + i, values[i]);
    if (Status saved = savePlayer.run(); !saved.ok())
        return saved;
    for (int d = 1; d <= 20; ++d) {
        if (f.doubleDarts[d] == 0)
            continue;
        sqlite3_stmt* a = saveDouble.get();
        sqlite3_bind_text(a, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(a, 2, game);
        sqlite3_bind_int(a, 3, player);
        sqlite3_bind_int(a, 4, d);
        sqlite3_bind_int(a, 5, f.doubleDarts[d]);
        sqlite3_bind_int(a, 6, f.doubleHits[d]);
        if (Status saved = saveDouble.run(); !saved.ok())
            return saved;
    }
    return {};
}

Status StoredFigures::refigureAll(sqlite3* db)
{
    struct Row {
        long long game;
        int player;
        std::string name;
        X01Rules rules;
    };
    // The list is read to its end, and its statement finalised with the block, before anything is
    // written: write() replaces rows in game_players, the table this SELECT is walking.
    std::vector<Row> players;
    {
        SqliteStatement list;
        if (Status prepared =
                list.prepare(db, "SELECT p.game, p.player, p.name, g.max_points, g.double_in,"
                                 " g.double_out FROM game_players p JOIN games g ON g.id = p.game");
            !prepared.ok())
            return prepared;
        sqlite3_stmt* s = list.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            players.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1),
                               reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                               X01Rules{sqlite3_column_int(s, 3), sqlite3_column_int(s, 4) != 0,
                                        sqlite3_column_int(s, 5) != 0}});
        // The loop stops on an error as well as at the last row; only SQLITE_DONE means the list
        // is whole.
        if (rc != SQLITE_DONE)
            return Failure{sqlite3_errmsg(db)};
    }
    StoredFigures figures;
    if (Status prepared = figures.prepare(db); !prepared.ok())
        return prepared;
    SqliteStatement read;
    if (Status prepared = read.prepare(db, "SELECT turn, dart, points, score_before, score_after,"
                                           " bust FROM darts WHERE game = ? AND player = ?"
                                           " ORDER BY turn, dart");
        !prepared.ok())
        return prepared;
    sqlite3_stmt* s = read.get();
    std::vector<DartEvent> darts;
    for (const Row& row : players) {
        darts.clear();
        sqlite3_bind_int64(s, 1, row.game);
        sqlite3_bind_int(s, 2, row.player);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            DartEvent dart;
            dart.player = row.player;
            dart.turn = sqlite3_column_int(s, 0);
            dart.dart = sqlite3_column_int(s, 1);
            dart.landing.points = sqlite3_column_int(s, 2);
            dart.scoreBefore = sqlite3_column_int(s, 3);
            dart.scoreAfter = sqlite3_column_int(s, 4);
            dart.bust = sqlite3_column_int(s, 5) != 0;
            // Worked out from the scores, as the query reads no such column: a dart taking 40 to 0
            // without a bust wins, while one marked bust never does.
            dart.won = dart.scoreAfter == 0 && !dart.bust;
            darts.push_back(dart);
        }
        // Comes before the error check and the next player's turn, because SQLite rejects new
        // bindings on a statement that was stepped and not reset. A failed step's error stays on
        // the connection for sqlite3_errmsg().
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            return Failure{sqlite3_errmsg(db)};
        if (Status written =
                figures.write(row.game, row.player, row.name, gameStats(row.rules, darts, row.player));
            !written.ok())
            return written;
    }
    return {};
}
