#pragma once

#include "practice/expected_score_grid.h"
#include "practice/scatter_estimate.h"
#include "result/status.h"

// The one place where practice asks for expected scores: the board's score map (by the rims
// in force) averaged over a normal error with the estimate's bias and covariance. The game's
// strategy code does the work; practice only sees this seam, and tests can stand in for it.
class ExpectedScoreSource {
public:
    virtual ~ExpectedScoreSource() = default;
    // Fills every value of `grid` (already sized w x h) and its headline figures, without
    // reallocating `grid.values`, so that a refill during play allocates nothing. Fails when
    // it cannot (for example a covariance without a density); `grid` then holds nothing to
    // rely on.
    virtual Status fill(const ScatterEstimate& error, const int rims[6], ExpectedScoreGrid& grid) = 0;
};
