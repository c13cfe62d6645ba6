#include "strategy/levels.h"

#include <algorithm>

namespace {

const double TARGET_AVERAGE[5] = {25.0, 40.0, 55.0, 75.0, 100.0};

// Levels 1 to 4 found by `simulate --calibrate --legs 1500`: for each level, 18 steps of
// bisection on sigma, each step playing the same 1,500 legs (seed 1) of 501 double out on
// the default board (rims 3 7 48 53 88 93, 480 pixels) and keeping the half whose average
// brackets the target; rounded to four places and checked over 10,000 legs a level by
// `simulate`. Level 5 keeps the hand it had before the computer planned whole turns: with
// the same spread it now averages about 105 in fewer darts, the strongest a top level
// should be rather than exactly 100.
const double SIGMA[5] = {0.2168, 0.1246, 0.0832, 0.0585, 0.0361};

}  // namespace

double levelSigma(int level)
{
    return SIGMA[std::clamp(level, 1, 5) - 1];
}

double levelTargetAverage(int level)
{
    return TARGET_AVERAGE[std::clamp(level, 1, 5) - 1];
}
