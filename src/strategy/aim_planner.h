#pragma once

#include "strategy/expected_score_map.h"
#include "strategy/plan_state.h"
#include "strategy/point2.h"
#include "strategy/target.h"

// Where to aim the next dart, and why.
struct AimChoice {
    Point2 point;            // board-radius units, x right, y down, (0, 0) the centre
    Target target;           // what the dart is meant to hit; Ring::Miss for a scoring aim
    bool finishing = false;  // the target ends the leg (a double at double out)
};

// The computer's brain for one thrower: circular error `sigma` (board radii) on a board with
// the given rims. Far from a finish it aims at the point of highest expected score for its
// own sigma; in reach it plays a route that finishes with the darts left; short of one it
// sets up a finish (a double such as 40 or 32 for the next turn), and never leaves a score
// that nothing finishes when another dart avoids it; under double in it opens on a double.
// Construction computes the expected-score map once (about 0.1 s); next() is cheap and
// deterministic.
class AimPlanner {
public:
    AimPlanner(const int rims[6], double sigma, int gridPixels = 400);

    AimChoice next(const PlanState& state) const;

    double sigma() const { return sigma_; }
    // The best scoring aim for this sigma and its mean score per dart.
    AimValue scoringAim() const { return scoringAim_; }

private:
    AimChoice aimAt(const Target& dart, bool finishing) const;
    AimChoice scoring() const;

    int rims_[6];
    double sigma_;
    AimValue scoringAim_;
};
