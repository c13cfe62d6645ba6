#pragma once

#include <string>

#include "history/sqlite_statement.h"
#include "stats/player_game_stats.h"

struct sqlite3;

// Writes each player's figures of a stored game as the game's statistics count them, into
// game_players and game_player_doubles; its statements are finalised by their owner.
class StoredFigures {
public:
    bool prepare(sqlite3* db, std::string& error);
    void finalize();

    // One player's rows for a game, replacing what was there, in the caller's transaction.
    // False with the library's message.
    bool write(long long game, int player, const std::string& name,
               const PlayerGameStats& figures, std::string& error);

    // Counts every match game's figures again from its stored darts, so that rows written
    // under an earlier way of counting read as the game counts now. In the caller's
    // transaction.
    static bool refigureAll(sqlite3* db, std::string& error);

private:
    SqliteStatement savePlayer, saveDouble;
};
