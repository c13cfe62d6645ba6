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
            const double d =
                std::exp(-0.5 * (c.yy * ex * ex - 2 * c.xy * ex * ey + c.xx * ey * ey) / det);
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
// catch a transposed spectrum, a sign slip in the correlation and a lost bias. Spreads of
// under two cells (a cell is 0.05 here) take the sampled kernel, wider ones its transform
// written directly: both ways are among the cases.
TEST(ExpectedScoreMapTest, MatchesTheDefinitionOnASmallBoard)
{
    const ErrorCase cases[] = {
        {"tight circle", Covariance::circular(0.05), {}},
        {"wide circle", Covariance::circular(0.4), {}},
        {"tall, tilted", {0.01, 0.012, 0.04}, {}},
        {"biased up and right", Covariance::circular(0.08), {0.15, -0.3}},
        {"biased and tilted", {0.03, -0.01, 0.006}, {-0.2, 0.1}},
        {"wide, tilted and biased", {0.06, 0.03, 0.1}, {0.1, -0.2}},
        {"wide, tilted the other way", {0.1, -0.05, 0.04}, {-0.25, 0.05}},
        {"no spread: the board itself", {0.0, 0.0, 0.0}, {}},
    };
    const ScoreGrid grid = ScoreGrid::fromRims(41, DEFAULT_RIMS);
    ExpectedScoreMap map(grid);
    for (const ErrorCase& c : cases) {
        map.compute(c.error, c.bias);
        for (int j = 0; j < 41; j += 5)
            for (int i = 0; i < 41; i += 5) {
                const double expected =
                    c.error.xx == 0.0 ? grid.value(i, j) : bruteForce(grid, i, j, c.error, c.bias);
                ASSERT_NEAR(map.cell(i, j), expected, 0.02) << c.what << " at " << i << "," << j;
            }
    }
}

// A wide error is computed on the grid averaged down and interpolated back; it must still
// match the definition, tilt and bias included.
TEST(ExpectedScoreMapTest, AveragedDownGridStillMatchesTheDefinition)
{
    const ScoreGrid grid = ScoreGrid::fromRims(101, DEFAULT_RIMS);
    ExpectedScoreMap map(grid);
    const Covariance error{0.6, 0.15, 0.45};
    const Point2 bias{-0.1, 0.15};
    map.compute(error, bias);
    ASSERT_GT(map.averagingFactor(), 1);
    for (int j = 3; j < 101; j += 16)
        for (int i = 5; i < 101; i += 16)
            ASSERT_NEAR(map.cell(i, j), bruteForce(grid, i, j, error, bias), 0.05) << i << "," << j;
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
        {60.0, "the bull's lower left", 0.0, 0.0, 45.0, 0.0},
        {64.6, "the bull's lower left", 0.0, 0.0, 45.0, 12.2},
        {80.0, "the bull's lower left", 0.0, 0.0, 45.0, 0.0},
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
