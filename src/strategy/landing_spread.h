#pragma once

#include <vector>

#include "strategy/covariance.h"
#include "strategy/point2.h"
#include "strategy/target.h"

// What a thrower's darts hit when aimed at a point: for each aim, the chance of every bed
// (Ring::Miss off the board) under a normal error with this covariance and bias, on a board
// with these rims. The planners weigh a target by what its misses leave, not only by what
// it scores when hit.
class LandingSpread {
public:
    struct Outcome {
        Target hit;
        double chance = 0.0;
    };

    // `rings` sets the quadrature's fineness: the planners' default is fast and close enough to
    // rank aims; a figure shown to a player for a narrow bed (a double's hit rate) wants about
    // four times as many, the middle's ring being then small beside the bed.
    static constexpr int PLANNING_RINGS = 60;
    static constexpr int SHOWN_RINGS = 240;
    LandingSpread(const int rims[6], const Covariance& error, Point2 bias = {},
                  int rings = PLANNING_RINGS);

    // Adds an aim and returns its index. Aims 0..61 are the 62 targets in the order of
    // allTargets(), each at its middle, a single at whichever of its two beds this thrower
    // hits more often.
    int addAim(Point2 point);
    int aimCount() const { return static_cast<int>(aims_.size()); }
    Point2 aim(int index) const { return aims_[static_cast<size_t>(index)].point; }
    // The beds a dart aimed there lands in, each once, chances summing to 1.
    const std::vector<Outcome>& outcomes(int index) const
    {
        return aims_[static_cast<size_t>(index)].outcomes;
    }
    // The chance that a dart aimed at `index` hits `target`.
    double chance(int index, const Target& target) const;

private:
    struct Aim {
        Point2 point;
        std::vector<Outcome> outcomes;
    };

    int rims_[6];
    // The error's quadrature: offsets from the aim and their weights.
    std::vector<Point2> offsets_;
    std::vector<double> weights_;
    std::vector<Aim> aims_;
};
