#pragma once

#include "rules/scoring.h"

// The board as the match engine throws at it. The game's board also plays the hit's sounds
// and stamps a mark; ScoredBoard only scores.
class Dartboard {
public:
    virtual ~Dartboard() = default;
    // Scores a landing point given in board pixels (any int, also off the board).
    virtual Landing hit(int x, int y) = 0;
    // Half the board's width in pixels.
    virtual int radius() const = 0;
};
