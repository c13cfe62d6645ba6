#pragma once

#include "rules/x01.h"

// Where a player stands before a dart, as the planner needs it.
struct PlanState {
    int remaining = 501;
    int dartsLeft = 3;   // in this turn, the dart about to be thrown included
    int turnStart = -1;  // as X01State's; the planner does not need it yet
    X01Rules rules;

    // Under double in, whether the player has opened, exactly as applyDart decides it.
    bool started() const { return ::started(remaining, rules); }
};
