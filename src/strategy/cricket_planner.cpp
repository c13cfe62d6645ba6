/*
 * Scores an aim by playing each bed its darts may hit on a copy of the game, weighing the results
 * by their chances and keeping the aim with the highest sum.
 */
#include "strategy/cricket_planner.h"

namespace {

// Aims into allTargets(), in the order a tie goes: trebles from the 20 down, the bulls,
// the singles and the doubles.
const int CANDIDATES[] = {59, 58, 57, 56, 55, 54, 61, 60, 19, 18, 17, 16, 15, 14, 39, 38, 37, 36, 35, 34};

const double TRAILING_CLOSE = 3.0;
const double AHEAD_POINTS = 0.25;
// Large enough to count even when weighed by a small chance: a 1% chance of winning adds 100 to an
// aim's sum.
const double WIN = 10000.0;

Landing landingOf(const Target& target)
{
    Landing landing;
    landing.ring = target.ring;
    landing.sector = target.sector;
    landing.multiplier = target.multiplier();
    landing.points = target.points();
    return landing;
}

}  // namespace

CricketPlanner::CricketPlanner(const int rims[6], double sigma)
    : spread(rims, Covariance::circular(sigma))
{
}

double CricketPlanner::worth(const Cricket& game, int player, const Target& hit)
{
    const Landing landing = landingOf(hit);
    const int number = cricketNumber(landing);
    // Must come before the lookups below, which need a valid number.
    if (number < 0 || game.winner() >= 0)
        return 0.0;
    // Holds only for two players, numbered 0 and 1.
    const int opponent = 1 - player;
    const bool trailing = game.closed(opponent, number);
    const bool behind = game.points(player) <= game.points(opponent);
    Cricket after = game;
    const CricketDart dart = after.throwDart(player, landing);
    if (dart.won)
        return WIN;
    const double value = cricketValue(number);
    // With a value of 20, three marks count 60, or 180 once the opponent has closed the number.
    return dart.marks * value * (trailing ? TRAILING_CLOSE : 1.0) +
           dart.points * (behind ? 1.0 : AHEAD_POINTS);
}

int CricketPlanner::best(const Cricket& game, int player) const
{
    int bestAim = CANDIDATES[0];
    double bestWorth = -1.0;
    for (const int aim : CANDIDATES) {
        double total = 0.0;
        for (const LandingSpread::Outcome& outcome : spread.outcomes(aim))
            total += outcome.chance * worth(game, player, outcome.hit);
        // Strictly greater, so a tie keeps the earlier candidate; once the game is won all sums
        // are 0 and the first stays.
        if (total > bestWorth) {
            bestWorth = total;
            bestAim = aim;
        }
    }
    return bestAim;
}

Target CricketPlanner::next(const Cricket& game, int player) const
{
    return allTargets()[best(game, player)];
}

// Repeats the search, so it matches next() only for the same game state and player.
Point2 CricketPlanner::aimPoint(const Cricket& game, int player) const
{
    return spread.aim(best(game, player));
}
