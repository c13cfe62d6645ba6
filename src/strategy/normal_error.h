#pragma once

#include <cstdint>
#include <random>

#include "strategy/covariance.h"
#include "strategy/point2.h"

// Draws a thrower's error: a 2-D normal with a covariance and a mean (the bias). Its own
// Box-Muller on std::mt19937, whose output the standard fixes, so that a seed gives the same
// darts with every standard library (std::normal_distribution is not so fixed).
class NormalError {
public:
    explicit NormalError(const Covariance& error, Point2 bias = {});
    static NormalError circular(double sigma) { return NormalError(Covariance::circular(sigma)); }

    Point2 draw(std::mt19937& rng) const;

private:
    // The lower Cholesky factor of the covariance.
    double l11_ = 0.0;
    double l21_ = 0.0;
    double l22_ = 0.0;
    Point2 bias_;
};
