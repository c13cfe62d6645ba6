/*
 * Factors the covariance once, then shapes two independent standard normals into each correlated
 * error; every draw takes two generator outputs, radius first, so their order is part of what a
 * seed reproduces.
 */
#include "strategy/normal_error.h"

#include <algorithm>
#include <cmath>

namespace {

// A uniform number in (0, 1), never 0, so that the logarithm below stays finite.
double uniform(std::mt19937& rng)
{
    return (static_cast<double>(rng()) + 0.5) / 4294967296.0;
}

}  // namespace

NormalError::NormalError(const Covariance& error, Point2 bias) : bias_(bias)
{
    l11_ = std::sqrt(std::max(0.0, error.xx));
    // Avoids dividing by zero when x has no spread.
    l21_ = l11_ > 0.0 ? error.xy / l11_ : 0.0;
    l22_ = std::sqrt(std::max(0.0, error.yy - l21_ * l21_));
}

Point2 NormalError::draw(std::mt19937& rng) const
{
    const double radius = std::sqrt(-2.0 * std::log(uniform(rng)));
    const double angle = 2.0 * M_PI * uniform(rng);
    const double z1 = radius * std::cos(angle);
    const double z2 = radius * std::sin(angle);
    return {bias_.x + l11_ * z1, bias_.y + l21_ * z1 + l22_ * z2};
}
