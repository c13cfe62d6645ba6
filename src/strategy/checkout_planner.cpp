/*
 * Turns a player's state into finishing advice by reducing it to FinishRules and looking the score
 * up in the shared checkout tables. The hint tries a full route first and falls back on the
 * opening double. Nothing is stored here between calls.
 */
#include "strategy/checkout_planner.h"

#include <initializer_list>

void prepareGameCheckoutTables()
{
    // bullIsDouble stays false because gameFinishRules never sets it, so four tables cover the
    // game.
    for (const bool doubleOut : {false, true})
        for (const bool startWithDouble : {false, true})
            checkoutTable(FinishRules{doubleOut, startWithDouble, false});
}

FinishRules gameFinishRules(const PlanState& state)
{
    FinishRules rules;
    rules.doubleOut = state.rules.doubleOut;
    rules.startWithDouble = !state.started();
    rules.bullIsDouble = false;
    return rules;
}

std::optional<Route> checkoutRoute(const PlanState& state)
{
    if (state.dartsLeft < 1)
        return std::nullopt;
    if (const Route* r =
            checkoutTable(gameFinishRules(state)).best(state.remaining, state.dartsLeft))
        return *r;
    return std::nullopt;
}

std::optional<Target> openingDouble(const PlanState& state)
{
    if (state.started())
        return std::nullopt;
    PlanState after = state;
    after.rules.doubleIn = false;
    const CheckoutTable& next = checkoutTable(gameFinishRules(after));
    // With 199 left at double out, D20 would leave 159, which nothing finishes, so D19 is taken:
    // 161 is beyond the highest finish, 160.
    for (int sector = 20; sector >= 1; --sector) {
        const int left = state.remaining - 2 * sector;
        if (left < 0 || (state.rules.doubleOut && left == 1))
            continue;
        // A score a double away from a finish is fine, and so is one still far off; a score
        // within reach that no three darts finish is not.
        if (left == 0 || left > next.highest(3) || next.best(left, 3))
            return Target{Ring::Double, sector};
    }
    // Reached with 3 left at double out: D1 leaves 1, refused above, yet is still the only double
    // that fits.
    for (int sector = 20; sector >= 1; --sector)
        if (state.remaining - 2 * sector >= 0)
            return Target{Ring::Double, sector};
    return std::nullopt;
}

std::string checkoutHint(const PlanState& state)
{
    if (const auto route = checkoutRoute(state))
        return route->text();
    if (const auto opening = openingDouble(state))
        return opening->name();
    return "";
}
