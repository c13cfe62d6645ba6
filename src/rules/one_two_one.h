#pragma once

#include "rules/solo_game.h"
#include "rules/x01.h"

// 121: an attempt is three visits (nine darts) to check out the target from 121 down,
// double out, with busts as in X01. A finish moves the target up by one and starts the next
// attempt at once; nine darts without one put it back to 121. The game is a fixed number of
// attempts, so a session ends and is recorded like the other games; the result is the
// highest target finished, 0 when none was. The score is what is left of the target.
class OneTwoOne : public SoloGame {
public:
    static const int START = 121;
    static const int ATTEMPTS = 10;
    static const int VISITS = 3;

    void reset() override;
    SoloDart throwDart(const Landing& landing) override;
    SoloView view() const override;
    bool copyFrom(const SoloGame& other) override;

    int target() const { return target_; }
    int attempt() const { return attempt_; }  // from 1
    int visit() const { return visit_; }      // 1..3 within the attempt

private:
    void startAttempt(int target);
    X01Rules rules() const { return X01Rules{target_, false, true}; }

    int target_ = START;
    int attempt_ = 1;
    int visit_ = 1;
    X01State state_{DARTS_PER_TURN, START, -1};
    int best_ = 0;
    int darts_ = 0;
    bool over_ = false;
};
