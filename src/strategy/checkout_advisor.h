#pragma once

#include <optional>
#include <string>
#include <vector>

#include "strategy/landing_spread.h"
#include "strategy/plan_state.h"
#include "strategy/route.h"

// The checkout a player is advised to throw, weighed by how they throw: of the routes that
// finish with the darts left, the one whose darts, misses included, most often finish this
// turn; close to that, the one that most often leaves a finish for the next turn; close to
// both, the one players use (the preferred double, a T20 or T19 setup, the bigger dart
// first, the doubles that halve into doubles). When nothing finishes this turn it plans the
// best leave instead. Built once for a spread (about 30 ms); lookups are cheap.
class CheckoutAdvisor {
public:
    // `preferredDouble`: a double the player likes to finish on (Ring::Miss for none).
    CheckoutAdvisor(const int rims[6], const Covariance& error, Point2 bias = {},
                    Target preferredDouble = {});

    // Scores up to this have a plan; above it nothing finishes or sets up a finish.
    static constexpr int MAX_SCORE = 240;

    // The route for `remaining` with `darts` (1 to 3) under double out or not, when one
    // finishes; its darts in throwing order.
    std::optional<Route> route(int remaining, int darts, bool doubleOut) const;
    // Up to `count` other routes, next best first, each starting on another dart.
    std::vector<Route> alternatives(int remaining, int darts, bool doubleOut, int count) const;
    // The chance of finishing this turn by following the advice.
    double chance(int remaining, int darts, bool doubleOut) const;
    // The same when the first dart is thrown at `first` and the advice followed after it.
    double chanceStartingWith(int remaining, int darts, bool doubleOut, const Target& first) const;
    // How much less likely to finish a route may be and still count as good as the best.
    static constexpr double CLOSE = 0.05;
    // When nothing finishes this turn but the score is within a treble 20 of the highest
    // finish: the score the planned darts leave, if a finish in the next turn is possible
    // from there; 0 otherwise (far off, a player just scores).
    int leave(int remaining, int darts, bool doubleOut) const;

    // What to show the player to throw: the route ("T20 T20 D20"), "leave 32" when no
    // finish is possible this turn, the double to start on under double in before the
    // start; "" for nothing.
    std::string hint(const PlanState& state) const;

private:
    struct Plan {
        double finish = 0.0;  // chance to finish this turn
        double soon = 0.0;    // chance to finish this turn or, from the leave, the next
        int target = -1;      // index into allTargets(); -1 for none
    };
    struct Table {
        bool doubleOut = false;
        std::vector<Plan> plans;  // index remaining * 4 + darts
        // The chance to finish from each score with a whole turn, for weighing leaves.
        std::vector<double> nextTurn;
        int highestFinish = 0;
        const Plan& at(int remaining, int darts) const
        {
            return plans[static_cast<size_t>(remaining) * 4 + darts];
        }
    };
    struct Weighed {
        double finish = 0.0;
        double soon = 0.0;
    };

    void build(Table& table, bool useSoon);
    Weighed weigh(const Table& table, int aim, int remaining, int darts) const;
    bool admissible(const Table& table, int target, int remaining, int darts) const;
    // Players' order among close plans; lower is preferred.
    std::vector<int> preference(const Table& table, int target, int remaining, int darts) const;
    std::vector<int> leavePreference(const Table& table, int target, int remaining, int darts,
                                     double soon) const;
    Route follow(const Table& table, int first, int remaining, int darts) const;
    const Table& tableFor(bool doubleOut) const { return doubleOut ? doubleOut_ : straightOut_; }

    LandingSpread spread_;
    Target preferred_;
    Table doubleOut_;
    Table straightOut_;
};
