#pragma once

#include <string>

#include "history/sqlite_statement.h"
#include "result/status.h"
#include "stats/player_game_stats.h"

struct sqlite3;

// Writes each player's figures of a stored game as the game's statistics count them, into
// game_players and game_player_doubles; its statements are finalised by their owner.
class StoredFigures {
public:
    Status prepare(sqlite3* db);
    void finalize();

    // One player's rows for a game, replacing what was there, in the caller's transaction.
    // Failed with the library's message.
    Status write(long long game, int player, const std::string& name,
                 const PlayerGameStats& figures);

    // Counts every match game's figures again from its stored darts, so that rows written
    // under an earlier way of counting read as the game counts now. In the caller's
    // transaction.
    static Status refigureAll(sqlite3* db);

private:
    SqliteStatement savePlayer, saveDouble;
};
