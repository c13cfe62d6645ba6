#include "strategy/aim_planner.h"

#include "strategy/checkout_planner.h"

namespace {

// How much less than a single a target is worth when it is only a setup dart: doubles and
// trebles are far narrower, the bull smallest.
double difficulty(const Target& dart)
{
    switch (dart.ring) {
    case Ring::Single:
        return 0.0;
    case Ring::Triple:
    case Ring::OuterBull:
        return 30.0;
    case Ring::Double:
        return 40.0;
    case Ring::Bull:
        return 50.0;
    case Ring::Miss:
        break;
    }
    return 100.0;
}

// Leaves worth at least this have a finish, this turn or the next.
const double GOOD_LEAVE = 1500.0;

// How good it is to be left on `left` with `darts` more darts in this turn: above 2500 a
// finish this turn, above GOOD_LEAVE one in the next, above 0 a score still out of reach,
// at most 0 a score in reach that nothing finishes.
double leaveValue(int left, int darts, const CheckoutTable& table)
{
    if (darts > 0) {
        if (const Route* r = table.best(left, darts))
            return 3000.0 - 100.0 * r->count - table.cost(*r);
    }
    // The next turn: a double (a one-dart finish) is best, then two darts, then three.
    if (const Route* r = table.best(left, 3))
        return 2000.0 - 100.0 * r->count - table.cost(*r);
    if (left > table.highest(3))
        return 1000.0 - left;  // still far off: the lower the better
    return -left;              // in reach, but nothing finishes it
}

}  // namespace

AimPlanner::AimPlanner(const int rims[6], double sigma, int gridPixels) : sigma_(sigma)
{
    for (int i = 0; i < 6; ++i)
        rims_[i] = rims[i];
    ExpectedScoreMap map(ScoreGrid::fromRims(gridPixels, rims));
    map.compute(Covariance::circular(sigma));
    scoringAim_ = map.best();
    // The finishing routes come from the same tables, built here rather than in a tick.
    prepareGameCheckoutTables();
}

AimChoice AimPlanner::aimAt(const Target& dart, bool finishing) const
{
    return {dart.centre(rims_), dart, finishing};
}

AimChoice AimPlanner::scoring() const
{
    return {scoringAim_.point, Target{}, false};
}

AimChoice AimPlanner::next(const PlanState& state) const
{
    if (const auto route = checkoutRoute(state)) {
        const bool last = route->count == 1;
        return aimAt(route->darts[0], last && state.rules.doubleOut);
    }
    if (const auto opening = openingDouble(state))
        return aimAt(*opening, false);

    const CheckoutTable& table = checkoutTable(gameFinishRules(state));
    const int remaining = state.remaining;
    if (remaining > table.highest(3) + 60)
        return scoring();

    // Within a dart of reach: the target whose intended leave is best.
    const int after = state.dartsLeft - 1;
    const Target* all = allTargets();
    const Target* chosen = nullptr;
    double chosenValue = 0.0;
    for (int i = 0; i < TARGET_COUNT; ++i) {
        const int left = remaining - all[i].points();
        if (left < 0 || (state.rules.doubleOut && left <= 1))
            continue;
        const double value = leaveValue(left, after, table) - difficulty(all[i]);
        if (!chosen || value > chosenValue) {
            chosen = &all[i];
            chosenValue = value;
        }
    }
    // A finish with the darts left, or a finish for the next turn.
    if (chosen && chosenValue >= GOOD_LEAVE)
        return aimAt(*chosen, false);
    // Nothing sets one up yet: score, unless the scoring aim's own target would leave a
    // score that busts or that nothing finishes and another target avoids it.
    const Target usual = Target::at(scoringAim_.point, rims_);
    const int left = remaining - usual.points();
    const bool dead =
        left < 0 || (state.rules.doubleOut && left <= 1) || leaveValue(left, after, table) <= 0;
    if (dead && chosen && chosenValue > 0.0)
        return aimAt(*chosen, false);
    return scoring();
}
