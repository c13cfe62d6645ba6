#include "practice/scatter_estimate.h"

ScatterEstimate ScatterEstimate::fromDarts(const PracticeDart* darts, int count)
{
    ScatterEstimate estimate;
    for (int i = 0; i < count; ++i)
        estimate.add(darts[i]);
    return estimate;
}

void ScatterEstimate::add(const PracticeDart& dart)
{
    // Welford's update: no cancellation between large sums, which a long session would meet.
    const double dx = static_cast<double>(dart.x) - dart.aimX;
    const double dy = static_cast<double>(dart.y) - dart.aimY;
    ++n;
    const double ex = dx - meanX;
    const double ey = dy - meanY;
    meanX += ex / n;
    meanY += ey / n;
    sxx += ex * (dx - meanX);
    sxy += ex * (dy - meanY);
    syy += ey * (dy - meanY);
}

bool ScatterEstimate::positiveDefinite() const
{
    if (n < 3)
        return false;
    const double a = covXX();
    const double c = covYY();
    const double b = covXY();
    // Relative to the scale, so a tiny but real spread still counts and rounding noise does not.
    const double det = a * c - b * b;
    return a > 0.0 && c > 0.0 && det > 1e-12 * a * c;
}
