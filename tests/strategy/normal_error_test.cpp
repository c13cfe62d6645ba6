/*
 * Draws many points from a NormalError, accumulates their sums and products, and compares the
 * resulting mean and covariance with the ones the error was built from.
 */
#include <gtest/gtest.h>

#include <random>

#include "strategy/normal_error.h"

namespace {

struct MomentCase {
    Covariance error;
    Point2 bias;
};

// The sample mean and covariance of many draws match what was asked for, tilt included.
TEST(NormalErrorTest, DrawsHaveTheAskedMeanAndCovariance)
{
    const MomentCase cases[] = {
        {Covariance::circular(0.1), {}},
        {{0.04, 0.012, 0.01}, {0.1, -0.05}},
        {{0.01, -0.008, 0.09}, {-0.2, 0.0}},
    };
    for (const MomentCase& c : cases) {
        const NormalError error(c.error, c.bias);
        // A fixed seed gives the same random sequence on each run, so the tolerances cannot fail
        // by chance now and then.
        std::mt19937 rng(7);
        const int n = 200000;
        double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        for (int i = 0; i < n; ++i) {
            const Point2 p = error.draw(rng);
            sx += p.x;
            sy += p.y;
            sxx += p.x * p.x;
            sxy += p.x * p.y;
            syy += p.y * p.y;
        }
        const double mx = sx / n, my = sy / n;
        EXPECT_NEAR(mx, c.bias.x, 0.002);
        EXPECT_NEAR(my, c.bias.y, 0.002);
        EXPECT_NEAR(sxx / n - mx * mx, c.error.xx, 0.03 * c.error.xx + 1e-4);
        // The tolerance is scaled by xx because xy can be zero or negative: -0.008 would give a
        // bound below zero.
        EXPECT_NEAR(sxy / n - mx * my, c.error.xy, 0.03 * c.error.xx + 1e-4);
        EXPECT_NEAR(syy / n - my * my, c.error.yy, 0.03 * c.error.yy + 1e-4);
    }
}

}  // namespace
