#include "strategy/landing_spread.h"

#include <algorithm>
#include <cmath>

namespace {

// A polar rule for the standard normal: rings of equal steps in r*r/2 out to REACH
// deviations (as many as the constructor is given), each weighted exactly, and ANGLES points
// on each. ANGLES is a multiple of
// the 20 sectors, so every sector's beds come out alike, as they are on the board; a square
// grid favours the beds that lie along its axes by a few percent.
const double REACH = 4.0;
const int ANGLES = 80;

// A target's index among allTargets(): singles, doubles, trebles, then the two bulls; the
// miss after them.
int indexOf(const Target& t)
{
    switch (t.ring) {
    case Ring::Single:
        return t.sector - 1;
    case Ring::Double:
        return 19 + t.sector;
    case Ring::Triple:
        return 39 + t.sector;
    case Ring::OuterBull:
        return 60;
    case Ring::Bull:
        return 61;
    case Ring::Miss:
        break;
    }
    return TARGET_COUNT;
}

}  // namespace

LandingSpread::LandingSpread(const int rims[6], const Covariance& error, Point2 bias, int rings)
{
    std::copy(rims, rims + 6, rims_);
    const double l11 = std::sqrt(std::max(0.0, error.xx));
    const double l21 = l11 > 0.0 ? error.xy / l11 : 0.0;
    const double l22 = std::sqrt(std::max(0.0, error.yy - l21 * l21));
    const double uMax = REACH * REACH / 2.0;
    double total = 0.0;
    const int count = std::max(1, rings);
    for (int i = 0; i < count; ++i) {
        const double u0 = uMax * i / count;
        const double u1 = uMax * (i + 1) / count;
        const double r = std::sqrt(u0 + u1);  // the middle of the ring in r*r/2
        const double w = (std::exp(-u0) - std::exp(-u1)) / ANGLES;
        for (int j = 0; j < ANGLES; ++j) {
            const double t = 2.0 * M_PI * (j + 0.5) / ANGLES;
            const double z1 = r * std::cos(t);
            const double z2 = r * std::sin(t);
            offsets_.push_back({bias.x + l11 * z1, bias.y + l21 * z1 + l22 * z2});
            weights_.push_back(w);
            total += w;
        }
    }
    for (double& w : weights_)
        w /= total;
    for (int i = 0; i < TARGET_COUNT; ++i)
        addAim(allTargets()[i].centre(rims_));
    // A single has two beds. Aimed at for its own points, the one this thrower hits more
    // often is the one to point at: the outer bed is wider, the inner one longer.
    for (int i = 0; i < TARGET_COUNT; ++i) {
        const Target& single = allTargets()[i];
        if (single.ring != Ring::Single)
            continue;
        const double radius = (rims_[3] + rims_[4]) / 200.0;
        const double t = single.angleDegrees() * M_PI / 180.0;
        const int outer = addAim({radius * std::cos(t), radius * std::sin(t)});
        if (chance(outer, single) > chance(i, single))
            std::swap(aims_[static_cast<size_t>(i)], aims_[static_cast<size_t>(outer)]);
        aims_.pop_back();
    }
}

int LandingSpread::addAim(Point2 point)
{
    double bed[TARGET_COUNT + 1] = {};
    for (size_t k = 0; k < offsets_.size(); ++k) {
        const Point2 p{point.x + offsets_[k].x, point.y + offsets_[k].y};
        bed[indexOf(Target::at(p, rims_))] += weights_[k];
    }
    Aim aim;
    aim.point = point;
    for (int i = 0; i <= TARGET_COUNT; ++i)
        if (bed[i] > 0.0)
            aim.outcomes.push_back({i < TARGET_COUNT ? allTargets()[i] : Target{}, bed[i]});
    aims_.push_back(std::move(aim));
    return aimCount() - 1;
}

double LandingSpread::chance(int index, const Target& target) const
{
    for (const Outcome& o : outcomes(index))
        if (o.hit == target)
            return o.chance;
    return 0.0;
}
