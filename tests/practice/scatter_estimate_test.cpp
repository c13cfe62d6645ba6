/*
 * Tests the estimate of a player's bias and covariance on darts whose right answer is known.
 * drawDarts pushes seeded normal deviates through a chosen Truth, fromDarts or add turns the darts
 * back into figures, and these are compared with the truth, with values worked out by hand or with
 * a second calculation. What is measured is the miss, the landing minus the aim.
 */
#include "practice/scatter_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Normal deviates by Box-Muller on the standard engine, whose output the standard fixes,
// so the darts are the same on every library.
class Normal {
public:
    explicit Normal(uint32_t seed) : engine(seed) {}
    double next()
    {
        // Adding 1 and dividing by 2^32 + 1 keeps u1 strictly between 0 and 1, so the logarithm
        // stays finite and the largest possible deviate is about 6.7.
        const double u1 = (engine() + 1.0) / 4294967297.0;
        const double u2 = engine() / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
    }

private:
    std::mt19937 engine;
};

// The covariance must have sxx > 0 and sxx * syy > sxy^2, because drawDarts divides by the root of
// sxx and takes the root of what is then left of syy.
struct Truth {
    double biasX, biasY, sxx, sxy, syy;
};

std::vector<PracticeDart> drawDarts(const Truth& t, float aimX, float aimY, int count,
                                    uint32_t seed)
{
    // Cholesky factor of the covariance turns independent deviates into correlated ones.
    const double l11 = std::sqrt(t.sxx);
    const double l21 = t.sxy / l11;
    const double l22 = std::sqrt(t.syy - l21 * l21);
    Normal normal(seed);
    std::vector<PracticeDart> darts;
    for (int i = 0; i < count; ++i) {
        // z1 enters both axes, which is what correlates them. With sxx 0.0025 and sxy 0.0012, l11
        // is 0.05 and l21 is 0.024, and their product gives back 0.0012.
        const double z1 = normal.next();
        const double z2 = normal.next();
        PracticeDart d;
        d.aimX = aimX;
        d.aimY = aimY;
        d.x = static_cast<float>(aimX + t.biasX + l11 * z1);
        d.y = static_cast<float>(aimY + t.biasY + l21 * z1 + l22 * z2);
        darts.push_back(d);
    }
    return darts;
}

TEST(ScatterEstimateTest, RecoversTheBiasAndCovarianceOfKnownNormals)
{
    // Wider up-down than sideways, tilted, and a bias off to the lower left: the cases that a
    // diagonal or a circular estimate, or a swapped axis, would get wrong.
    const Truth truths[] = {
        {0.02, -0.01, 0.0016, 0.0, 0.0016},
        {-0.03, 0.05, 0.0025, 0.0012, 0.0064},
        {0.0, 0.0, 0.01, -0.004, 0.0036},
    };
    const int count = 4000;
    uint32_t seed = 7;
    for (const Truth& t : truths) {
        const std::vector<PracticeDart> darts = drawDarts(t, 0.0f, -0.505f, count, seed++);
        const ScatterEstimate e = ScatterEstimate::fromDarts(darts.data(), count);
        // Four standard errors: wide enough for any seed, far tighter than the faults.
        const double seX = 4.0 * std::sqrt(t.sxx / count);
        const double seY = 4.0 * std::sqrt(t.syy / count);
        EXPECT_NEAR(e.biasX(), t.biasX, seX);
        EXPECT_NEAR(e.biasY(), t.biasY, seY);
        // A sample variance has a relative standard error of about sqrt(2 / n), here 0.022, so
        // four of them allow about 9 percent. For covXY the same factor is at least four standard
        // errors, since sxy^2 cannot exceed sxx * syy.
        const double scale = 4.0 * std::sqrt(2.0 / count);
        EXPECT_NEAR(e.covXX(), t.sxx, scale * t.sxx);
        EXPECT_NEAR(e.covYY(), t.syy, scale * t.syy);
        EXPECT_NEAR(e.covXY(), t.sxy, scale * std::sqrt(t.sxx * t.syy));
        EXPECT_TRUE(e.positiveDefinite());
    }
}

TEST(ScatterEstimateTest, DartsAtDifferentTargetsPoolTheirMisses)
{
    const Truth t{0.01, 0.02, 0.002, 0.0005, 0.003};
    std::vector<PracticeDart> darts = drawDarts(t, 0.0f, -0.505f, 2000, 11);
    // The two aims lie 0.505 apart in y. Pooling raw positions instead of misses would add about
    // 0.064 to the y variance, far beyond the 0.0004 allowed below.
    const std::vector<PracticeDart> atBull = drawDarts(t, 0.0f, 0.0f, 2000, 12);
    darts.insert(darts.end(), atBull.begin(), atBull.end());
    const ScatterEstimate e =
        ScatterEstimate::fromDarts(darts.data(), static_cast<int>(darts.size()));
    EXPECT_NEAR(e.biasX(), t.biasX, 0.004);
    EXPECT_NEAR(e.biasY(), t.biasY, 0.004);
    EXPECT_NEAR(e.covYY(), t.syy, 0.0004);
}

TEST(ScatterEstimateTest, EdgeCases)
{
    struct Case {
        const char* what;
        std::vector<PracticeDart> darts;
        // This counts down from 30 darts and stops at 0. Readiness follows the count and not the
        // spread: 29 scattered darts are positive definite but not ready, while 50 on one point
        // are ready with a covariance of zero.
        int needed;
        double biasX, biasY, sxx, sxy, syy;
        bool positiveDefinite;
    };
    auto at = [](float x, float y, int n) {
        PracticeDart d;
        d.x = x;
        d.y = y;
        d.aimX = 0.1f;
        d.aimY = -0.5f;
        return std::vector<PracticeDart>(n, d);
    };
    std::vector<PracticeDart> spread29;
    std::vector<PracticeDart> spread30;
    for (int i = 0; i < 30; ++i) {
        PracticeDart d;
        // Measured from the aim, x misses by +0.1 or -0.1 and y by +0.1 or -0.05. Over 30 darts,
        // five cycles of six, the means and cross products cancel, leaving sums of squares of 0.30
        // and 0.15 to divide by 29.
        d.x = (i % 2 == 0) ? 0.2f : 0.0f;
        d.y = (i % 3 == 0) ? -0.4f : -0.55f;
        d.aimX = 0.1f;
        d.aimY = -0.5f;
        if (i < 29)
            spread29.push_back(d);
        spread30.push_back(d);
    }
    std::vector<PracticeDart> onALine;
    for (int i = 0; i < 40; ++i) {
        PracticeDart d;
        d.x = 0.01f * i;
        // y is exactly twice x, since 0.02f is twice 0.01f, so the misses spread in one direction
        // and the covariance has no inverse.
        d.y = 0.02f * i;
        onALine.push_back(d);
    }

    const Case cases[] = {
        {"no darts", {}, 30, 0, 0, 0, 0, 0, false},
        {"one dart", at(0.2f, -0.4f, 1), 29, 0.1, 0.1, 0, 0, 0, false},
        {"29 darts", spread29, 1, 0.2 * 15 / 29 - 0.1, (-0.4 * 10 - 0.55 * 19) / 29 + 0.5, -1, -1,
         -1, true},
        {"30 darts", spread30, 0, 0.0, 0.0, 0.01 * 30 / 29, 0.0, 0.15 / 29, true},
        {"all on one point", at(0.3f, -0.45f, 50), 0, 0.2, 0.05, 0, 0, 0, false},
        {"all on one line", onALine, 0, -1, -1, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        const ScatterEstimate e =
            ScatterEstimate::fromDarts(c.darts.data(), static_cast<int>(c.darts.size()));
        EXPECT_EQ(e.count(), static_cast<int>(c.darts.size())) << c.what;
        EXPECT_EQ(e.dartsNeeded(), c.needed) << c.what;
        EXPECT_EQ(e.ready(), c.needed == 0) << c.what;
        EXPECT_EQ(e.positiveDefinite(), c.positiveDefinite) << c.what;
        // -1 marks a figure the case does not pin down.
        if (c.biasY != -1) {
            EXPECT_NEAR(e.biasX(), c.biasX, 1e-6) << c.what;
            EXPECT_NEAR(e.biasY(), c.biasY, 1e-6) << c.what;
        }
        if (c.sxx != -1) {
            EXPECT_NEAR(e.covXX(), c.sxx, 1e-7) << c.what;
        }
        if (c.sxy != -1) {
            EXPECT_NEAR(e.covXY(), c.sxy, 1e-7) << c.what;
        }
        if (c.syy != -1) {
            EXPECT_NEAR(e.covYY(), c.syy, 1e-7) << c.what;
        }
    }
}

TEST(ScatterEstimateTest, AddingOneAtATimeMatchesTheWholeSet)
{
    const std::vector<PracticeDart> darts =
        drawDarts({0.01, 0.0, 0.002, 0.001, 0.003}, 0.3f, 0.2f, 500, 3);
    ScatterEstimate one;
    for (const PracticeDart& d : darts)
        one.add(d);
    // A two-pass reference, independent of the running update.
    double mx = 0, my = 0;
    for (const PracticeDart& d : darts) {
        mx += static_cast<double>(d.x) - d.aimX;
        my += static_cast<double>(d.y) - d.aimY;
    }
    mx /= darts.size();
    my /= darts.size();
    double sxy = 0;
    for (const PracticeDart& d : darts)
        sxy += (static_cast<double>(d.x) - d.aimX - mx) * (static_cast<double>(d.y) - d.aimY - my);
    // Dividing by n - 1, here 499, gives the sample covariance, the same convention as the 29 in
    // the 30-dart edge case.
    sxy /= darts.size() - 1;
    EXPECT_NEAR(one.biasX(), mx, 1e-12);
    EXPECT_NEAR(one.biasY(), my, 1e-12);
    EXPECT_NEAR(one.covXY(), sxy, 1e-12);
}

}  // namespace
