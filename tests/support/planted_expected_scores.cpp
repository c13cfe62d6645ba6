/*
 * Fills the grid with a peak that falls off by squared distance, after noting the call so that a
 * refused one is counted too.
 */
#include "support/planted_expected_scores.h"

Status PlantedExpectedScores::fill(const ScatterEstimate& error, const int rims[6],
                                   ExpectedScoreGrid& grid)
{
    (void)rims;
    ++calls;
    lastError = error;
    lastValues = grid.values.data();
    if (!succeed)
        return Failure{"the planted scores were told to fail"};
    for (int row = 0; row < grid.h; ++row)
        for (int column = 0; column < grid.w; ++column) {
            const float dx = grid.cellX(column) - bestX;
            const float dy = grid.cellY(row) - bestY;
            // A cell 0.5 from the best point gets 10 * 0.25 = 2.5 less than bestValue.
            grid.at(column, row) = bestValue - 10.0f * (dx * dx + dy * dy);
        }
    grid.bestX = bestX;
    grid.bestY = bestY;
    grid.bestValue = bestValue;
    grid.t20Value = t20Value;
    grid.bullValue = bullValue;
    return Status();
}
