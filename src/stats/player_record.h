#pragma once

#include "stats/player_game_stats.h"

// One player's figures over a set of games: the sums of their PlayerGameStats, so that the
// averages weigh every dart alike (a long game counts more than a short one).
struct PlayerRecord {
    long long games = 0;
    long long wins = 0;
    long long darts = 0;
    long long points = 0;
    long long firstNineDarts = 0;
    long long firstNinePoints = 0;
    long long checkoutDarts = 0;
    long long checkoutHits = 0;
    long long tons = 0;
    long long tonForties = 0;
    long long oneEighties = 0;
    long long doubleDarts[21] = {};  // by the double's sector, 1..20
    long long doubleHits[21] = {};
    long long wonLegDarts = 0;  // the darts of the games won, all together
    int bestLegDarts = 0;  // fewest darts in a game won; 0 before the first win

    void add(const PlayerGameStats& game);

    double threeDartAverage() const;
    double firstNineAverage() const;
    double checkoutPercentage() const;
    // The darts a won game took on average; 0 before the first win.
    double dartsPerLegWon() const;
};
