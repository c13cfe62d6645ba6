#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "strategy/expected_score_map.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

// The mean score by the definition: every cell's score weighted by the chance that a dart
// aimed at (ai, aj) lands there, the error's density normalised over the lattice.
double bruteForce(const ScoreGrid& grid, int ai, int aj, const Covariance& c, Point2 bias)
{
    const double h = grid.cellSize();
    const double det = c.xx * c.yy - c.xy * c.xy;
    double weighted = 0.0;
    double total = 0.0;
    for (int j = -2 * grid.size(); j <= 3 * grid.size(); ++j) {
        for (int i = -2 * grid.size(); i <= 3 * grid.size(); ++i) {
            const double ex = (i - ai) * h - bias.x;
            const double ey = (j - aj) * h - bias.y;
            const double d = std::exp(-0.5 * (c.yy * ex * ex - 2 * c.xy * ex * ey + c.xx * ey * ey) / det);
            total += d;
            if (i >= 0 && j >= 0 && i < grid.size() && j < grid.size())
                weighted += d * grid.value(i, j);
        }
    }
    return weighted / total;
}

struct ErrorCase {
    const char* what;
    Covariance error;  // board radii squared
    Point2 bias;
};

// A small board so that the definition can be summed directly; the tilted and biased cases
// catch a transposed spectrum, a sign slip in the correlation and a lost bias.
TEST(ExpectedScoreMapTest, MatchesTheDefinitionOnASmallBoard)
{
    const ErrorCase cases[] = {
        {"tight circle", Covariance::circular(0.05), {}},
        {"wide circle", Covariance::circular(0.4), {}},
        {"tall, tilted", {0.01, 0.012, 0.04}, {}},
        {"biased up and right", Covariance::circular(0.08), {0.15, -0.3}},
        {"biased and tilted", {0.03, -0.01, 0.006}, {-0.2, 0.1}},
        {"no spread: the board itself", {0.0, 0.0, 0.0}, {}},
    };
    const ScoreGrid grid = ScoreGrid::fromRims(41, DEFAULT_RIMS);
    ExpectedScoreMap map(grid);
    for (const ErrorCase& c : cases) {
        map.compute(c.error, c.bias);
        for (int j = 0; j < 41; j += 5)
            for (int i = 0; i < 41; i += 5) {
                const double expected = c.error.xx == 0.0 ? grid.value(i, j)
                                                          : bruteForce(grid, i, j, c.error, c.bias);
                ASSERT_NEAR(map.cell(i, j), expected, 0.02) << c.what << " at " << i << "," << j;
            }
    }
}

// A board too large for one transform of a wide error is averaged down first; in board
// radii it must still agree with a board small enough to run at full resolution.
TEST(ExpectedScoreMapTest, AveragedDownBoardAgreesWithFullResolution)
{
    ExpectedScoreMap small(ScoreGrid::fromRims(480, DEFAULT_RIMS));
    ExpectedScoreMap large(ScoreGrid::fromRims(1080, DEFAULT_RIMS));
    const Covariance wide = Covariance::circular(0.35);
    small.compute(wide);
    large.compute(wide);
    ASSERT_EQ(small.averagingFactor(), 1);
    ASSERT_GT(large.averagingFactor(), 1);
    for (double y = -0.9; y <= 0.9; y += 0.3)
        for (double x = -0.9; x <= 0.9; x += 0.3)
            EXPECT_NEAR(large.valueAt({x, y}), small.valueAt({x, y}), 0.1) << x << "," << y;
}

// Published results on the regulation board (millimetres), with a circular error.
struct PublishedCase {
    double sigma;
    const char* where;  // what the best aim should be near
    double x, y;        // that point
    double within;      // mm
    double value;       // best value per dart; 0: not checked
};

Point2 polar(double radius, double degrees)
{
    return {radius * std::cos(degrees * M_PI / 180.0), radius * std::sin(degrees * M_PI / 180.0)};
}

TEST(ExpectedScoreMapTest, RegulationBoardReproducesThePublishedAims)
{
    const Point2 t20 = polar(103, 270);
    const Point2 t19 = polar(103, 108);
    const PublishedCase cases[] = {
        {5.0, "T20", t20.x, t20.y, 3.0, 0.0},
        {10.0, "T20", t20.x, t20.y, 3.0, 0.0},
        {16.0, "T20", t20.x, t20.y, 4.0, 0.0},
        {26.9, "T19", t19.x, t19.y, 12.0, 15.3},
        {64.6, "the bull's lower left", -10.0, 10.0, 25.0, 12.2},
        {80.0, "the bull's lower left", -10.0, 10.0, 25.0, 0.0},
    };
    ExpectedScoreMap map(ScoreGrid::regulation(1.0, 200.0));
    for (const PublishedCase& c : cases) {
        map.compute(Covariance::circular(c.sigma));
        const AimValue best = map.best();
        EXPECT_LE(std::hypot(best.point.x - c.x, best.point.y - c.y), c.within)
            << "sigma " << c.sigma << ": best at " << best.point.x << "," << best.point.y
            << ", not near " << c.where;
        if (c.value > 0.0) {
            EXPECT_NEAR(best.value, c.value, 0.03 * c.value) << "sigma " << c.sigma;
        }
        if (c.where == std::string("T19")) {
            EXPECT_EQ(ScoreGrid::regulationScore(best.point), 57) << "sigma " << c.sigma;
        }
        if (c.sigma >= 60.0) {
            EXPECT_LT(best.point.x, 0.0) << "sigma " << c.sigma;
            EXPECT_GT(best.point.y, 0.0) << "sigma " << c.sigma;
        }
    }
    // At 20 mm the treble 20 is no longer the best.
    map.compute(Covariance::circular(20.0));
    EXPECT_GT(std::hypot(map.best().point.x - t20.x, map.best().point.y - t20.y), 10.0);
    EXPECT_GT(map.best().value, map.valueAt(t20) + 0.05);
}

}  // namespace
