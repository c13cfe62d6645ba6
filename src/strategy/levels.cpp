#include "strategy/levels.h"

#include <algorithm>

namespace {

const double TARGET_AVERAGE[5] = {25.0, 40.0, 55.0, 75.0, 100.0};

// Found by `simulate --calibrate`: a bisection on sigma per level, 2,000 legs of 501 double
// out a step on the default board (rims 3 7 48 53 88 93, 480 pixels), until the three-dart
// average met the target; then checked over 10,000 legs by `simulate`.
const double SIGMA[5] = {0.30, 0.20, 0.14, 0.09, 0.05};

}  // namespace

double levelSigma(int level)
{
    return SIGMA[std::clamp(level, 1, 5) - 1];
}

double levelTargetAverage(int level)
{
    return TARGET_AVERAGE[std::clamp(level, 1, 5) - 1];
}
