#pragma once

#include <memory>

#include "practice/expected_score_source.h"

class ExpectedScoreMap;

// Practice's expected scores worked out by the strategy's one convolution (the same one
// the computer opponent plans with), on the game's own board: the grid's cells are the
// board bitmap's pixels, scored by the rims in force, in units of the board radius.
// The score grid and its transform are made on the first fill and kept for as long as the
// size and the rims stay the same, so a refill at the end of a turn builds nothing anew.
// Made for the regulation board, it scores the regulation rims laid over the same board
// instead (the double's outer edge where the rims put it), so one error serves both maps.
class StrategyExpectedScores : public ExpectedScoreSource {
public:
    explicit StrategyExpectedScores(bool regulation = false);
    ~StrategyExpectedScores() override;

    // `grid` must be square: its side is the board's in pixels.
    Status fill(const ScatterEstimate& error, const int rims[6], ExpectedScoreGrid& grid) override;

private:
    bool regulationBoard = false;
    std::unique_ptr<ExpectedScoreMap> map;
    int mapSize = 0;
    int mapRims[6] = {0, 0, 0, 0, 0, 0};
};
