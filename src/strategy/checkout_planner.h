#pragma once

#include <optional>
#include <string>

#include "strategy/checkout_table.h"
#include "strategy/plan_state.h"

// The game's finishing rules for a state: the bull never finishes (the board gives it
// multiplier 1, so applyDart busts it under double out).
FinishRules gameFinishRules(const PlanState& state);

// Builds every table gameFinishRules can name (double out or not, started or not) now, so
// that no frame or tick is the first to ask for one and builds it then.
void prepareGameCheckoutTables();

// The best route that finishes from the state with the darts left under the game's rules,
// if there is one.
std::optional<Route> checkoutRoute(const PlanState& state);

// Under double in, before the player has started: the double to open with (the highest
// one that leaves a finishable or a distant score); nothing once started.
std::optional<Target> openingDouble(const PlanState& state);

// The hint for the player to throw: the route ("T20 T20 D20", "D16", "S1 D1"); before the
// start under double in, the route when one finishes outright, else the opening double
// ("D20"); "" when nothing finishes. Builds its tables on first use; call it when the
// state changes, not every frame.
std::string checkoutHint(const PlanState& state);
