#pragma once

#include <string>

#include "practice/board_rings.h"
#include "practice/expected_score_grid.h"
#include "practice/scatter_estimate.h"

// What the aim map tells a player, in their terms: where to point (from a bed they know),
// what that is worth over a visit of three darts and what the treble 20 is worth, and how
// they throw: their grouping as the ellipse of one standard deviation and their bias, both in
// millimetres of a regulation board.
struct AimMapReading {
    double mmPerUnit = 0.0;
    // The ellipse of one standard deviation of the covariance: its half axes in board radii,
    // the long one's direction in radians, clockwise on screen from the right.
    double majorUnits = 0.0;
    double minorUnits = 0.0;
    double majorAngle = 0.0;
    // The spread in one number: the root of the mean of the two axes' variances.
    double spreadUnits = 0.0;
    Point2 biasUnits;
    Point2 best;            // the best aim point, board radii
    double bestVisit = 0.0;  // expected points of three darts aimed there
    double t20Visit = 0.0;   // and at the middle of the treble 20
    std::string where;       // "2 mm above T20"

    static AimMapReading of(const ScatterEstimate& estimate, const ExpectedScoreGrid& grid,
                            const BoardRings& rings);

    // The spread in one number, board radii.
    static double spread(const ScatterEstimate& estimate);
    // The ellipse's half axes (board radii) and the long one's direction.
    static void axes(const ScatterEstimate& estimate, double& major, double& minor, double& angle);

    // The two boards' difference in a line: which aim each favours and by how much a visit,
    // or, when both favour the same bed, what the regulation board's visit is worth more or less.
    static std::string comparison(const ExpectedScoreGrid& game, const BoardRings& gameRings,
                                  const ExpectedScoreGrid& regulation,
                                  const BoardRings& regulationRings);

    double majorMm() const { return majorUnits * mmPerUnit; }
    double minorMm() const { return minorUnits * mmPerUnit; }
    double spreadMm() const { return spreadUnits * mmPerUnit; }
    Point2 biasMm() const { return {biasUnits.x * mmPerUnit, biasUnits.y * mmPerUnit}; }
};
