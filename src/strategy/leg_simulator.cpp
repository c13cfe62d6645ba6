/*
 * Plays whole legs dart by dart and totals them. For each dart the planner picks an aim from the
 * player's current state, a random error shifts it, the landing is scored as a board pixel, and
 * throwDart updates the player, so the next aim sees the new score. One generator serves the whole
 * run, so a leg's darts depend on the legs played before it.
 */
#include "strategy/leg_simulator.h"

#include <cmath>
#include <random>

#include "rules/scoring.h"
#include "strategy/aim_planner.h"
#include "strategy/normal_error.h"

LegSimulator::LegSimulator(const int rims[6], int boardPixels, const X01Rules& rules)
    : boardPixels_(boardPixels),
      rules_(rules)
{
    for (int i = 0; i < 6; ++i)
        rims_[i] = rims[i];
}

LegStats LegSimulator::play(double sigma, int legs, uint32_t seed) const
{
    const AimPlanner planner(rims_, sigma);
    const NormalError error = NormalError::circular(sigma);
    std::mt19937 rng(seed);
    const int radius = boardPixels_ >> 1;
    LegStats stats;
    for (int leg = 0; leg < legs; ++leg) {
        X01State player;
        player.remaining = rules_.maxPoints;
        int darts = 0;
        bool won = false;
        // The cap is tested only between turns, so a started turn is finished and a leg may run
        // slightly past it.
        while (!won && darts < MAX_DARTS_PER_LEG) {
            startTurn(player);
            for (bool turnOver = false; !turnOver;) {
                PlanState state;
                state.remaining = player.remaining;
                state.dartsLeft = player.dartCount;
                state.turnStart = player.turnStart;
                state.rules = rules_;
                const AimChoice aim = planner.next(state);
                const Point2 e = error.draw(rng);
                // Rounds to a whole pixel: with radius 240, an aim of 0.50 plus an error of 0.01
                // gives 240 + 122 = 362.
                const int x = radius + static_cast<int>(std::lround((aim.point.x + e.x) * radius));
                const int y = radius + static_cast<int>(std::lround((aim.point.y + e.y) * radius));
                const Landing landing = scoreLanding(x, y, radius, rims_);
                const DartOutcome outcome =
                    throwDart(player, rules_, landing.points, landing.multiplier);
                turnOver = outcome.turnOver;
                won = outcome.won;
                ++darts;
                // A win counts as a hit only when the planner had marked the aim as finishing,
                // which keeps hits within attempts.
                if (aim.finishing) {
                    ++stats.finishingAttempts;
                    if (won)
                        ++stats.finishingHits;
                }
            }
        }
        stats.darts += darts;
        stats.points += scoredPoints(rules_.maxPoints, player.remaining);
        ++stats.legs;
    }
    return stats;
}
