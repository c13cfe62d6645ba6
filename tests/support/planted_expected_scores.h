#pragma once

#include "practice/expected_score_source.h"

// Stands in for the strategy's expected scores: a smooth peak at a planted best point with
// planted headline figures, so that what practice draws can be checked against known values.
// Counts its calls and keeps the estimate it was last given.
class PlantedExpectedScores : public ExpectedScoreSource {
public:
    Status fill(const ScatterEstimate& error, const int rims[6], ExpectedScoreGrid& grid) override;

    float bestX = -0.20f;  // the treble 19 on the default rims
    float bestY = 0.45f;
    float bestValue = 15.34f;
    float t20Value = 14.06f;
    float bullValue = 12.2f;
    bool succeed = true;
    int calls = 0;
    ScatterEstimate lastError;
    const float* lastValues = nullptr;  // where the grid's values were when filled
};
