#include "practice/aim_map_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "practice/strategy_expected_scores.h"
#include "rules/scoring.h"
#include "strategy/score_grid.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const int SIZE = 480;
const int RADIUS = SIZE / 2;
const double MM_PER_UNIT = 170.0 / 0.93;
const double PI = 3.14159265358979323846;

// The fixed error: 25 mm along a line 60 degrees clockwise from the right, 12 mm across it,
// 3 mm right and 5 mm high on average.
const double MAJOR_MM = 25.0;
const double MINOR_MM = 12.0;
const double ANGLE = 60.0 * PI / 180.0;
const double BIAS_X_MM = 3.0;
const double BIAS_Y_MM = -5.0;

// Four darts whose sample covariance and mean are exactly that error's.
ScatterEstimate fixedError()
{
    const double k = std::sqrt(1.5) / MM_PER_UNIT;  // n - 1 = 3 over two darts an axis
    const double ux = std::cos(ANGLE);
    const double uy = std::sin(ANGLE);
    const double bx = BIAS_X_MM / MM_PER_UNIT;
    const double by = BIAS_Y_MM / MM_PER_UNIT;
    auto dart = [&](double along, double across) {
        return PracticeDart{static_cast<float>(bx + (along * ux - across * uy) * k),
                            static_cast<float>(by + (along * uy + across * ux) * k), 0.0f, 0.0f};
    };
    const PracticeDart darts[4] = {dart(MAJOR_MM, 0), dart(-MAJOR_MM, 0), dart(0, MINOR_MM),
                                   dart(0, -MINOR_MM)};
    return ScatterEstimate::fromDarts(darts, 4);
}

// The mean score of darts aimed at `aim` (board radii) with the fixed error, drawn here by
// the test's own Box-Muller and scored by `score`: a direct simulation, no transform.
template <typename Score>
double simulated(Point2 aim, Score score)
{
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int n = 400000;
    const double ux = std::cos(ANGLE);
    const double uy = std::sin(ANGLE);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = std::sqrt(-2.0 * std::log(1.0 - uniform(rng)));
        const double t = 2.0 * PI * uniform(rng);
        const double a = MAJOR_MM * r * std::cos(t);
        const double b = MINOR_MM * r * std::sin(t);
        const double xMm = BIAS_X_MM + a * ux - b * uy;
        const double yMm = BIAS_Y_MM + a * uy + b * ux;
        sum += score(Point2{aim.x + xMm / MM_PER_UNIT, aim.y + yMm / MM_PER_UNIT});
    }
    return sum / n;
}

// The game's board as its bitmap scores it: the pixel the point falls in.
double gameScore(Point2 p)
{
    const int x = static_cast<int>(std::lround(RADIUS + p.x * RADIUS));
    const int y = static_cast<int>(std::lround(RADIUS + p.y * RADIUS));
    return scoreLanding(x, y, RADIUS, RIMS).points;
}

// The regulation board at the exact point, in millimetres.
double regulationScore(Point2 p)
{
    return ScoreGrid::regulationScore({p.x * MM_PER_UNIT, p.y * MM_PER_UNIT});
}

ExpectedScoreGrid filled(StrategyExpectedScores& source, const ScatterEstimate& error)
{
    ExpectedScoreGrid grid;
    grid.resize(SIZE, SIZE);
    EXPECT_TRUE(source.fill(error, RIMS, grid).ok());
    return grid;
}

}  // namespace

TEST(AimMapReadingTest, TheMapsNumbersForATiltedErrorAgreeWithADirectSimulation)
{
    const ScatterEstimate error = fixedError();
    const struct {
        bool regulation;
        double (*score)(Point2);
        double tolerance;  // per dart; the simulation's own error is about 0.03
    } boards[] = {{false, gameScore, 0.12}, {true, regulationScore, 0.2}};
    for (const auto& board : boards) {
        SCOPED_TRACE(board.regulation ? "regulation board" : "game's board");
        StrategyExpectedScores source(board.regulation);
        const ExpectedScoreGrid grid = filled(source, error);
        const BoardRings rings =
            board.regulation ? BoardRings::regulationOver(RIMS) : BoardRings::game(RIMS);
        const Point2 t20 = rings.centre(Target{Ring::Triple, 20});
        const Point2 t19 = rings.centre(Target{Ring::Triple, 19});
        const Point2 best{grid.bestX, grid.bestY};
        for (const Point2& aim : {t20, t19, Point2{0.0, 0.0}, best}) {
            SCOPED_TRACE(testing::Message() << "aim " << aim.x << ", " << aim.y);
            EXPECT_NEAR(grid.valueNear(static_cast<float>(aim.x), static_cast<float>(aim.y)),
                        simulated(aim, board.score), board.tolerance);
        }
        EXPECT_NEAR(grid.t20Value, simulated(t20, board.score), board.tolerance);

        // What the player reads: a visit is three darts, the best aim beats the obvious ones.
        const AimMapReading reading = AimMapReading::of(error, grid, rings);
        EXPECT_NEAR(reading.bestVisit, 3.0 * simulated(best, board.score), 3 * board.tolerance);
        EXPECT_NEAR(reading.t20Visit, 3.0 * simulated(t20, board.score), 3 * board.tolerance);
        for (const Point2& other : {t20, t19, Point2{0.0, 0.0}})
            EXPECT_GE(simulated(best, board.score), simulated(other, board.score) - board.tolerance);
    }
}

TEST(AimMapReadingTest, TheGroupingIsTheErrorsOwnEllipseInMillimetres)
{
    const ScatterEstimate error = fixedError();
    StrategyExpectedScores source;
    const ExpectedScoreGrid grid = filled(source, error);
    const AimMapReading reading = AimMapReading::of(error, grid, BoardRings::game(RIMS));
    EXPECT_NEAR(reading.mmPerUnit, MM_PER_UNIT, 1e-9);
    EXPECT_NEAR(reading.majorMm(), MAJOR_MM, 1e-3);
    EXPECT_NEAR(reading.minorMm(), MINOR_MM, 1e-3);
    // An axis has no sign: 60 degrees and -120 are the same line.
    EXPECT_NEAR(std::remainder(reading.majorAngle - ANGLE, PI), 0.0, 1e-6);
    EXPECT_NEAR(reading.spreadMm(), std::sqrt((MAJOR_MM * MAJOR_MM + MINOR_MM * MINOR_MM) / 2.0),
                1e-3);
    EXPECT_NEAR(reading.biasMm().x, BIAS_X_MM, 1e-3);
    EXPECT_NEAR(reading.biasMm().y, BIAS_Y_MM, 1e-3);
}

TEST(AimMapReadingTest, TheBoardsDifferenceNamesWhatEachFavoursAndByHowMuch)
{
    // Two planted maps: the game's best near T19, the regulation board's near T20.
    const BoardRings game = BoardRings::game(RIMS);
    const BoardRings regulation = BoardRings::regulationOver(RIMS);
    auto planted = [](const BoardRings& rings, const Target& best, float bestValue,
                      float elsewhere) {
        ExpectedScoreGrid grid;
        grid.resize(100, 100);
        for (float& v : grid.values)
            v = elsewhere;
        const Point2 c = rings.centre(best);
        grid.bestX = static_cast<float>(c.x);
        grid.bestY = static_cast<float>(c.y);
        grid.bestValue = bestValue;
        return grid;
    };
    const ExpectedScoreGrid onT19 = planted(game, {Ring::Triple, 19}, 20.0f, 19.5f);
    const ExpectedScoreGrid onT20 = planted(regulation, {Ring::Triple, 20}, 21.0f, 20.0f);
    EXPECT_EQ(AimMapReading::comparison(onT19, game, onT20, regulation),
              "This game's board favours T19 by 1.5 a visit; a regulation board favours T20 by "
              "3.0.");
    const ExpectedScoreGrid alsoT20 = planted(game, {Ring::Triple, 20}, 20.5f, 19.0f);
    EXPECT_EQ(AimMapReading::comparison(alsoT20, game, onT20, regulation),
              "Both boards favour aiming near T20; a regulation board gives 1.5 more a visit.");
}
