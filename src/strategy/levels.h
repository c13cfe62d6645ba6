#pragma once

// The computer's error spread at each level, 1 (weakest) to 5, in board radii (a circular
// normal error). Levels outside 1..5 are clamped.
double levelSigma(int level);

// The three-dart average each level is calibrated to.
double levelTargetAverage(int level);

constexpr int LEVEL_COUNT = 5;
