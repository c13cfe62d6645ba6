#pragma once

#include "practice/scatter_estimate.h"
#include "strategy/target.h"

// The doubles for a player's error on the game's board: how often a dart aimed at the middle
// of each double hits it, and the double best left for a visit of three darts under double
// out, where a miss into the single of an even double still leaves a double.
struct DoublesReading {
    double hitRate[21] = {};  // by the double's number, 1 to 20; [0] unused
    Target bestLeave;         // the double whose score is best left
    double leaveChance = 0.0;  // the chance of finishing that score in the visit

    static DoublesReading of(const ScatterEstimate& estimate, const int rims[6]);
};
