#pragma once

#include <cstdint>

#include "rules/x01.h"

// What a run of simulated legs came to.
struct LegStats {
    int legs = 0;
    long darts = 0;
    long points = 0;             // scored and kept (busted turns give theirs back)
    long finishingAttempts = 0;  // darts aimed at a double that would end the leg
    long finishingHits = 0;      // of those, the ones that ended it

    double threeDartAverage() const
    {
        return darts > 0 ? 3.0 * static_cast<double>(points) / static_cast<double>(darts) : 0.0;
    }
    double dartsPerLeg() const { return legs > 0 ? static_cast<double>(darts) / legs : 0.0; }
    double checkoutPercent() const
    {
        return finishingAttempts > 0 ? 100.0 * static_cast<double>(finishingHits) /
                                           static_cast<double>(finishingAttempts)
                                     : 0.0;
    }
};

// Whole legs played headless by the computer's brain against nobody: each dart aimed by an
// AimPlanner, thrown with a circular normal error, scored with the board's own scoring on a
// board of `boardPixels` pixels, and applied with the X01 rules.
class LegSimulator {
public:
    LegSimulator(const int rims[6], int boardPixels, const X01Rules& rules);

    // `legs` legs from the rules' starting score with error `sigma` (board radii); the same
    // seed gives the same legs.
    LegStats play(double sigma, int legs, uint32_t seed) const;

    // A leg that has not ended after this many darts is given up (and still counted).
    static constexpr int MAX_DARTS_PER_LEG = 3000;

private:
    int rims_[6];
    int boardPixels_;
    X01Rules rules_;
};
