#pragma once

#include "rules/solo_game.h"

// Around the Clock: 1 to 20 in order, then the bull. Any bed of the number aimed at (single,
// double or treble) hits it and moves the player on to the next; either bull hits the bull,
// which ends the game. The result is the darts used. The score is the number aimed at (25
// for the bull), 0 once the bull is hit.
class AroundTheClock : public SoloGame {
public:
    static const int BULL_STEP = 20;  // the step after 20: the bull

    void reset() override;
    SoloDart throwDart(const Landing& landing) override;
    SoloView view() const override;
    bool copyFrom(const SoloGame& other) override;

    // 0..19 for 1..20, BULL_STEP for the bull, 21 once it is hit.
    int step() const { return step_; }

private:
    int aimedAt() const;
    int step_ = 0;
    int darts_ = 0;
};
