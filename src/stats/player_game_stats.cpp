/*
 * Adds games up into a running total and derives averages and percentages from the raw counts.
 * Ratios are worked out on demand from the summed counts, so a long game weighs more than a short
 * one and no rounding builds up. The two ratio helpers also serve the player's record.
 */
#include "stats/player_game_stats.h"

#include <algorithm>

void addGame(PlayerGameStats& sum, const PlayerGameStats& game)
{
    sum.darts += game.darts;
    sum.points += game.points;
    sum.turns += game.turns;
    sum.firstNineDarts += game.firstNineDarts;
    sum.firstNinePoints += game.firstNinePoints;
    // Replaced, not added, like the win flag below, so games must be added in the order they were
    // played.
    sum.lastTurnTotal = game.lastTurnTotal;
    sum.highestTurn = std::max(sum.highestTurn, game.highestTurn);
    sum.checkoutDarts += game.checkoutDarts;
    sum.checkoutHits += game.checkoutHits;
    sum.tons += game.tons;
    sum.tonForties += game.tonForties;
    sum.oneEighties += game.oneEighties;
    for (int d = 1; d <= 20; ++d) {
        sum.doubleDarts[d] += game.doubleDarts[d];
        sum.doubleHits[d] += game.doubleHits[d];
    }
    sum.won = game.won;
}

double perThreeDarts(long long points, long long darts)
{
    // For example, 180 points with 9 darts give 60.0.
    return darts > 0 ? 3.0 * static_cast<double>(points) / static_cast<double>(darts) : 0.0;
}

double percentOf(long long hits, long long tries)
{
    return tries > 0 ? 100.0 * static_cast<double>(hits) / static_cast<double>(tries) : 0.0;
}

double PlayerGameStats::threeDartAverage() const
{
    return perThreeDarts(points, darts);
}

double PlayerGameStats::firstNineAverage() const
{
    return perThreeDarts(firstNinePoints, firstNineDarts);
}

double PlayerGameStats::checkoutPercentage() const
{
    return percentOf(checkoutHits, checkoutDarts);
}

int PlayerGameStats::dartsAtDoubles() const
{
    return sumOfDoubles(doubleDarts);
}

int sumOfDoubles(const int (&perDouble)[21])
{
    int sum = 0;
    for (int d = 1; d <= 20; ++d)
        sum += perDouble[d];
    return sum;
}
