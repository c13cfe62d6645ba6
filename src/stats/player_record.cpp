/*
 * Gathers finished games into a player's lasting totals and derives averages from them. Darts of
 * lost games count in the averages, but the leg figures take in won games only.
 */
#include "stats/player_record.h"

void PlayerRecord::add(const PlayerGameStats& game)
{
    ++games;
    darts += game.darts;
    points += game.points;
    firstNineDarts += game.firstNineDarts;
    firstNinePoints += game.firstNinePoints;
    checkoutDarts += game.checkoutDarts;
    checkoutHits += game.checkoutHits;
    tons += game.tons;
    tonForties += game.tonForties;
    oneEighties += game.oneEighties;
    for (int d = 1; d <= 20; ++d) {
        doubleDarts[d] += game.doubleDarts[d];
        doubleHits[d] += game.doubleHits[d];
    }
    if (game.won) {
        ++wins;
        wonLegDarts += game.darts;
        // Zero stands for no leg won yet, so the first win always sets it: wins in 21, 18 and 24
        // darts leave 21, 18 and 18, and average 21.0 per leg won.
        if (bestLegDarts == 0 || game.darts < bestLegDarts)
            bestLegDarts = game.darts;
    }
}

double PlayerRecord::threeDartAverage() const
{
    return perThreeDarts(points, darts);
}

double PlayerRecord::firstNineAverage() const
{
    return perThreeDarts(firstNinePoints, firstNineDarts);
}

double PlayerRecord::checkoutPercentage() const
{
    return percentOf(checkoutHits, checkoutDarts);
}

double PlayerRecord::dartsPerLegWon() const
{
    return wins > 0 ? static_cast<double>(wonLegDarts) / static_cast<double>(wins) : 0.0;
}
