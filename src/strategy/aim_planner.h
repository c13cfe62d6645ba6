#pragma once

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "strategy/expected_score_map.h"
#include "strategy/landing_spread.h"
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
// the given rims. It plans the whole turn: for every score, darts left in the turn and score
// the turn started from (a bust goes back there), the aim that needs the fewest darts to
// finish the leg on average, counting what every bed its dart may land in leaves for the
// darts still to come and for the turns after. The aims are the 62 targets' middles and the
// point of highest expected score for its sigma. Under double in, before it has started, it
// opens on a double. The programme is solved for every starting score up to MAX_SCORE
// under double out and without, on a thread of its own started by the constructor (0.2 s
// of CPU at the top level, 1.5 s at the lowest), so that the window and the first turn do
// not wait for it; the first next() waits for it if it is still running, and later ones
// look it up.
class AimPlanner {
public:
    AimPlanner(const int rims[6], double sigma, int gridPixels = 400);
    ~AimPlanner();
    AimPlanner(const AimPlanner&) = delete;
    AimPlanner& operator=(const AimPlanner&) = delete;

    AimChoice next(const PlanState& state) const;

    double sigma() const { return sigma_; }
    // The best scoring aim for this sigma and its mean score per dart.
    AimValue scoringAim() const { return scoringAim_; }
    // The mean number of darts to finish from `remaining` at the start of a turn.
    double dartsToFinish(int remaining, bool doubleOut) const;

    static constexpr int MAX_SCORE = 901;

private:
    // One set of finishing rules solved.
    struct Programme {
        bool doubleOut = false;
        std::vector<double> turnValue;    // expected darts from a turn's start, by score
        std::vector<double> sharedValue;  // [darts-1][score], where no bust can reach
        std::vector<int16_t> sharedAim;
        std::vector<int16_t> turnAim;     // by score: the first dart of a turn
        // By turn start t, for the states a bust can reach: darts left 1 (scores t-120..t)
        // then darts left 2 (t-60..t); -1 where the shared aim holds.
        std::vector<int16_t> startAim;
        int sharedFrom[2] = {0, 0};  // with 1 and 2 darts left: no bust from this score on
    };
    static constexpr int START_SPAN = 121 + 61;

    // A value that depends on the unknown value of the turn's start: value + slope * x.
    struct Linear {
        double value = 0.0;
        double slope = 0.0;
    };

    // One turn's states with one and two darts left, reused from turn to turn.
    struct TurnWork {
        std::vector<Linear> one = std::vector<Linear>(121);  // scores t-120..t
        std::vector<Linear> two = std::vector<Linear>(61);   // scores t-60..t
    };

    void solve(Programme& programme) const;
    // The turn that starts at t, once every lower start is solved.
    void solveStart(Programme& programme, int t, TurnWork& work) const;
    void share(Programme& programme, int t) const;
    // The aim whose dart is worth least at x, and that worth; `next` gives the worth of
    // what each bed leaves.
    template <typename Next>
    int16_t choose(int s, double x, Next next, Linear& value) const;
    AimChoice aimAt(const Target& dart, bool finishing) const;
    AimChoice aimOf(int aim, int remaining, bool doubleOut) const;

    // Waits for the solving thread once.
    void ready() const;

    int rims_[6];
    double sigma_;
    AimValue scoringAim_;
    LandingSpread spread_;
    int scoringIndex_ = 0;
    Programme doubleOut_;
    Programme straightOut_;
    mutable std::thread solver_;
    mutable std::once_flag solved_;
};
