#include "practice/strategy_expected_scores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "strategy/target.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const int SIZE = 480;
// The game's board reaches its double's outer wire at 93% of its radius, which on a
// regulation board lies 170 mm out.
const double MM = 0.93 / 170.0;

// Four darts whose sample covariance is exactly sigma^2 on both axes and 0 across, all
// missing their aim by (biasX, biasY): a circular normal error of that size.
ScatterEstimate circular(double sigmaMm, double biasX = 0.0, double biasY = 0.0)
{
    const float a = static_cast<float>(sigmaMm * MM * std::sqrt(1.5));
    const float bx = static_cast<float>(biasX);
    const float by = static_cast<float>(biasY);
    const PracticeDart darts[4] = {
        {a + bx, by, 0, 0}, {-a + bx, by, 0, 0}, {bx, a + by, 0, 0}, {bx, -a + by, 0, 0}};
    return ScatterEstimate::fromDarts(darts, 4);
}

ExpectedScoreGrid boardGrid()
{
    ExpectedScoreGrid grid;
    grid.resize(SIZE, SIZE);
    return grid;
}

Target hitAt(float x, float y)
{
    return Target::at(Point2{x, y}, RIMS);
}

}  // namespace

// The published picture of where to aim, on the game's own board with its whole-percent rims:
// a tight player aims at the treble 20, a wide one toward the bull's lower left.
TEST(StrategyExpectedScoresTest, BestAimMovesFromTheTreble20TowardTheBullsLowerLeftAsTheSpreadGrows)
{
    struct Case {
        double sigmaMm;
        bool treble20;        // the best aim lies in the treble 20
        double mostFromBull;  // else: within this many mm of the centre, left of and below it
    };
    const Case cases[] = {
        {4.0, true, 0.0},    {10.0, true, 0.0},   {12.0, true, 0.0},
        {65.0, false, 40.0}, {90.0, false, 40.0},
    };
    StrategyExpectedScores source;
    ExpectedScoreGrid grid = boardGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigmaMm);
        ASSERT_TRUE(source.fill(circular(c.sigmaMm), RIMS, grid).ok());
        const Target best = hitAt(grid.bestX, grid.bestY);
        if (c.treble20) {
            EXPECT_EQ(best, (Target{Ring::Triple, 20})) << best.name();
            // The best aim is the treble 20's own value.
            EXPECT_NEAR(grid.bestValue, grid.t20Value, 0.05 * grid.bestValue);
        } else {
            EXPECT_LT(grid.bestX, 0.0f);
            EXPECT_GT(grid.bestY, 0.0f);
            EXPECT_LT(std::hypot(grid.bestX, grid.bestY) / MM, c.mostFromBull);
            EXPECT_GT(grid.bestValue, grid.t20Value);
        }
        EXPECT_GE(grid.bestValue, grid.bullValue);
    }
}

// The figures beside the map are the map's own values at those points.
TEST(StrategyExpectedScoresTest, HeadlineFiguresAreTheMapsValuesAtTheirPoints)
{
    StrategyExpectedScores source;
    ExpectedScoreGrid grid = boardGrid();
    ASSERT_TRUE(source.fill(circular(30.0, 0.02, -0.01), RIMS, grid).ok());
    const int centre = SIZE / 2;
    auto cellAt = [&](double x, double y) {
        return grid.at(centre + static_cast<int>(std::lround(x * centre)),
                       centre + static_cast<int>(std::lround(y * centre)));
    };
    const Point2 t20 = Target{Ring::Triple, 20}.centre(RIMS);
    EXPECT_NEAR(grid.t20Value, cellAt(t20.x, t20.y), 0.1);
    EXPECT_NEAR(grid.bullValue, cellAt(0.0, 0.0), 0.1);
    EXPECT_FLOAT_EQ(grid.bestValue, cellAt(grid.bestX, grid.bestY));
    float most = 0.0f;
    for (float v : grid.values)
        most = std::max(most, v);
    EXPECT_FLOAT_EQ(most, grid.bestValue);
}

// A player who always misses to the right should aim as far to the left.
TEST(StrategyExpectedScoresTest, AimCorrectsForTheBias)
{
    StrategyExpectedScores source;
    ExpectedScoreGrid plain = boardGrid();
    ExpectedScoreGrid biased = boardGrid();
    ASSERT_TRUE(source.fill(circular(8.0), RIMS, plain).ok());
    ASSERT_TRUE(source.fill(circular(8.0, 0.06, 0.0), RIMS, biased).ok());
    EXPECT_NEAR(biased.bestX, plain.bestX - 0.06f, 2.0f / SIZE);
    EXPECT_NEAR(biased.bestY, plain.bestY, 2.0f / SIZE);
    EXPECT_NEAR(biased.bestValue, plain.bestValue, 0.05);
}

TEST(StrategyExpectedScoresTest, RefillsInPlace)
{
    StrategyExpectedScores source;
    ExpectedScoreGrid grid = boardGrid();
    const float* values = grid.values.data();
    ASSERT_TRUE(source.fill(circular(20.0), RIMS, grid).ok());
    ASSERT_TRUE(source.fill(circular(40.0), RIMS, grid).ok());
    EXPECT_EQ(values, grid.values.data());
    EXPECT_EQ(static_cast<size_t>(SIZE * SIZE), grid.values.size());
}

// The kept score grid follows the rims: a board with wider trebles is worth more at the
// treble 20, just as a source that never saw the old rims finds.
TEST(StrategyExpectedScoresTest, NewRimsMakeANewScoreGrid)
{
    const int wideTrebles[6] = {3, 7, 44, 57, 88, 93};
    StrategyExpectedScores reused;
    StrategyExpectedScores fresh;
    ExpectedScoreGrid grid = boardGrid();
    ExpectedScoreGrid expected = boardGrid();
    ASSERT_TRUE(reused.fill(circular(15.0), RIMS, grid).ok());
    const float before = grid.t20Value;
    ASSERT_TRUE(reused.fill(circular(15.0), wideTrebles, grid).ok());
    ASSERT_TRUE(fresh.fill(circular(15.0), wideTrebles, expected).ok());
    EXPECT_GT(grid.t20Value, before + 1.0f);
    EXPECT_FLOAT_EQ(expected.t20Value, grid.t20Value);
    EXPECT_FLOAT_EQ(expected.bestValue, grid.bestValue);

    // And another size: a 1080 pixel board.
    ExpectedScoreGrid large;
    large.resize(1080, 1080);
    ASSERT_TRUE(reused.fill(circular(15.0), RIMS, large).ok());
    EXPECT_NEAR(large.t20Value, before, 0.3);
}

TEST(StrategyExpectedScoresTest, RefusesWhatItCannotFill)
{
    StrategyExpectedScores source;
    ExpectedScoreGrid grid = boardGrid();
    const PracticeDart inLine[3] = {{0.0f, 0.0f, 0, 0}, {0.1f, 0.1f, 0, 0}, {0.2f, 0.2f, 0, 0}};
    ExpectedScoreGrid oblong;
    oblong.resize(SIZE, SIZE / 2);
    const struct {
        const char* what;
        ScatterEstimate error;
        ExpectedScoreGrid* grid;
        std::string said;
    } cases[] = {
        {"darts in a line", ScatterEstimate::fromDarts(inLine, 3), &grid,
         "the practice darts do not spread enough for expected scores"},
        {"an oblong grid", circular(20.0), &oblong,
         "the expected scores are worked out on a square of the board's pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Status filled = source.fill(c.error, RIMS, *c.grid);
        EXPECT_FALSE(filled.ok());
        EXPECT_EQ(c.said, filled.error());
    }
}
