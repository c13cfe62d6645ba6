#pragma once

#include "engine/dartboard.h"
#include "rules/scoring.h"

// A board that scores a landing as the game's does and nothing more: no picture, no sound,
// no mark.
class ScoredBoard : public Dartboard {
public:
    // A board `size` pixels square with the six rims in whole percent of its radius.
    ScoredBoard(int size, const int rims[6]);

    Landing hit(int x, int y) override;
    int radius() const override { return half; }

private:
    int half = 0;
    int rims[6] = {0, 0, 0, 0, 0, 0};
};
