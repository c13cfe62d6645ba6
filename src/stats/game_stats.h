#pragma once

#include <vector>

#include "match/match_observer.h"
#include "stats/player_game_stats.h"

// One player's figures for a stored game: its darts of both players in throw order
// (each player's turns told apart by their turn number), as the history keeps them.
PlayerGameStats gameStats(const X01Rules& rules, const std::vector<DartEvent>& darts, int player);
