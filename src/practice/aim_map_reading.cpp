/*
 * Derives the figures and the sentence that explain an aim map. axes and spread reduce the
 * scatter's covariance to lengths in board units; of gathers them with the bias, the best aim and
 * the scores of a visit, which is three darts. comparison works from two filled grids instead, and
 * its wording depends on whether both best aims fall nearest the same bed.
 */
#include "practice/aim_map_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "practice/aim_wording.h"

void AimMapReading::axes(const ScatterEstimate& estimate, double& major, double& minor,
                         double& angle)
{
    const double a = estimate.covXX();
    const double b = estimate.covXY();
    const double c = estimate.covYY();
    // The eigenvalues of [[a, b], [b, c]] are the variances along the ellipse's axes.
    const double mean = (a + c) / 2.0;
    // For a = 5, b = 2, c = 2 the mean is 3.5 and half is 2.5, so the variances are 6 and 1 and
    // the axes 2.45 and 1.
    const double half = std::hypot((a - c) / 2.0, b);
    major = std::sqrt(std::max(0.0, mean + half));
    // Rounding can push the smaller variance just below zero for darts almost in a line; without
    // the max the root would be NaN.
    minor = std::sqrt(std::max(0.0, mean - half));
    // The angle is in radians, from the x axis to the major axis: about 0.46 in the example. A
    // round scatter has no major axis and gives 0.
    angle = 0.5 * std::atan2(2.0 * b, a - c);
}

// One figure for both directions: the root of the mean variance, which does not change when the
// scatter is turned. Variances of 5 and 2 give 1.87.
double AimMapReading::spread(const ScatterEstimate& estimate)
{
    return std::sqrt(std::max(0.0, (estimate.covXX() + estimate.covYY()) / 2.0));
}

AimMapReading AimMapReading::of(const ScatterEstimate& estimate, const ExpectedScoreGrid& grid,
                                const BoardRings& rings)
{
    AimMapReading reading;
    reading.mmPerUnit = rings.mmPerUnit();
    axes(estimate, reading.majorUnits, reading.minorUnits, reading.majorAngle);
    reading.spreadUnits = spread(estimate);
    reading.biasUnits = {estimate.biasX(), estimate.biasY()};
    reading.best = {grid.bestX, grid.bestY};
    reading.bestVisit = 3.0 * grid.bestValue;
    reading.t20Visit = 3.0 * grid.t20Value;
    reading.where = AimWording::whereToPoint(reading.best, rings);
    return reading;
}

std::string AimMapReading::comparison(const ExpectedScoreGrid& game, const BoardRings& gameRings,
                                      const ExpectedScoreGrid& regulation,
                                      const BoardRings& regulationRings)
{
    const Target gameBed = AimWording::nearestBed({game.bestX, game.bestY}, gameRings);
    const Target regulationBed =
        AimWording::nearestBed({regulation.bestX, regulation.bestY}, regulationRings);
    char text[160];
    if (gameBed == regulationBed) {
        // The sign picks the word and fabs drops it from the number, so -1.2 reads as "1.2 less".
        const double more = 3.0 * (regulation.bestValue - game.bestValue);
        std::snprintf(text, sizeof text,
                      "Both boards favour aiming near %s; a regulation board gives %.1f %s a visit.",
                      AimWording::bedName(gameBed).c_str(), std::fabs(more),
                      more >= 0.0 ? "more" : "less");
        return text;
    }
    // Each board's gain of its own best aim over aiming at the middle of the bed the other
    // board favours, on its own rings, a visit of three darts: what "T20 gives" says too.
    const Point2 onGame = gameRings.centre(regulationBed);
    const Point2 onRegulation = regulationRings.centre(gameBed);
    // If the best aim scores 20.0 a dart and the other board's bed 19.2 here, the gain is 3 * 0.8
    // = 2.4 a visit.
    const double gameGain =
        3.0 * (game.bestValue - game.valueNear(static_cast<float>(onGame.x),
                                               static_cast<float>(onGame.y)));
    const double regulationGain =
        3.0 * (regulation.bestValue - regulation.valueNear(static_cast<float>(onRegulation.x),
                                                           static_cast<float>(onRegulation.y)));
    std::snprintf(text, sizeof text,
                  "This game's board favours %s by %.1f a visit; a regulation board favours %s "
                  "by %.1f.",
                  AimWording::bedName(gameBed).c_str(), gameGain,
                  AimWording::bedName(regulationBed).c_str(), regulationGain);
    return text;
}
