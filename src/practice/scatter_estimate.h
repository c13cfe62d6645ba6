#pragma once

#include "practice/practice_dart.h"

// The darts an aim map needs before the estimate is worth showing.
const int PRACTICE_AIM_MAP_DARTS = 30;

// A player's aim bias and the spread of their darts, from where darts landed against
// where they were aimed: the mean miss and its full 2 x 2 sample covariance, in units of
// the board radius. Darts are added one at a time (no storage), so a session of any
// length keeps a fixed size; the sums run in double so long sessions stay exact enough.
class ScatterEstimate {
public:
    static ScatterEstimate fromDarts(const PracticeDart* darts, int count);

    void add(const PracticeDart& dart);

    int count() const { return n; }
    // Darts still needed for an aim map: 0 from PRACTICE_AIM_MAP_DARTS on.
    int dartsNeeded() const { return n >= PRACTICE_AIM_MAP_DARTS ? 0 : PRACTICE_AIM_MAP_DARTS - n; }
    bool ready() const { return dartsNeeded() == 0; }

    // The mean miss (landing minus aim); 0 without darts.
    double biasX() const { return meanX; }
    double biasY() const { return meanY; }
    // The sample covariance (divided by count - 1); 0 with fewer than two darts.
    double covXX() const { return n > 1 ? sxx / (n - 1) : 0.0; }
    double covXY() const { return n > 1 ? sxy / (n - 1) : 0.0; }
    double covYY() const { return n > 1 ? syy / (n - 1) : 0.0; }
    // False when the darts do not span two dimensions (fewer than three, all on one point or
    // on one line): a normal error with this covariance would have no density.
    bool positiveDefinite() const;

private:
    int n = 0;
    double meanX = 0.0;
    double meanY = 0.0;
    double sxx = 0.0;  // sums of products of deviations from the running mean
    double sxy = 0.0;
    double syy = 0.0;
};
