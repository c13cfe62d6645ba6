#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "strategy/covariance.h"
#include "strategy/point2.h"
#include "strategy/score_grid.h"

class FftPlan;

// An aim point and the mean score per dart of aiming there.
struct AimValue {
    Point2 point;
    double value = 0.0;
};

// "Where should I aim?": for every cell of a score grid, the mean score of a dart aimed at
// the cell's middle that lands at the aim plus a normal error (any 2 x 2 covariance, with a
// mean offset: the player's bias). It is the score grid convolved with the error's density.
//
// The convolution runs through a 2-D FFT: a full covariance is not separable into two 1-D
// passes (only an axis-aligned one is), and the FFT's cost does not grow with the spread,
// while a direct or separable pass grows with the kernel's width, which for a weak player is
// a good part of the board. The score grid's spectrum is kept, and a normal error's
// spectrum is written down directly, so a new error costs one inverse 2-D transform (of
// which the rows where the error's spectrum has died out are skipped). The transforms stay
// at most 2048 wide, and a wide error (many cells across) is computed on the grid averaged
// down by 2 or 4 and interpolated back: it is then still many coarse cells wide, so the
// result does not change visibly.
class ExpectedScoreMap {
public:
    explicit ExpectedScoreMap(ScoreGrid grid);
    ~ExpectedScoreMap();
    ExpectedScoreMap(ExpectedScoreMap&&) noexcept;
    ExpectedScoreMap& operator=(ExpectedScoreMap&&) noexcept;

    // Covariance and bias in the grid's units (board radius for the game's board).
    void compute(const Covariance& error, Point2 bias = {});

    // The best cell's middle and its value. Before the first compute: the origin, 0.
    AimValue best() const { return best_; }
    // Bilinear between cells' middles; off the grid, the nearest edge's value. The value at
    // the treble 20 is valueAt(Target{Ring::Triple, 20}.centre(rims)), at the bull
    // valueAt({0, 0}).
    double valueAt(Point2 point) const;
    // One value per cell, row after row, as the score grid's cells.
    const std::vector<float>& values() const { return values_; }
    float cell(int i, int j) const { return values_[static_cast<size_t>(j) * grid_.size() + i]; }
    const ScoreGrid& grid() const { return grid_; }

    // How the last compute ran (for the benchmarks): transform size and the averaging factor.
    int fftSize() const { return lastFftSize_; }
    int averagingFactor() const { return lastFactor_; }

    static constexpr int MAX_FFT_SIZE = 2048;
    // A wide error is computed on a grid averaged down by up to this factor, as long as its
    // narrowest spread still covers MIN_SPREAD_CELLS of the coarse cells.
    static constexpr int MAX_AVERAGING = 4;
    static constexpr double MIN_SPREAD_CELLS = 12.0;

private:
    struct Spectrum;
    struct Sizing;
    struct CoarseError;
    const Spectrum& spectrumFor(int factor, int fftSize);
    Sizing chooseSizing(const Covariance& error, Point2 bias) const;
    // Fill work_ with the error kernel's transform; the first returns the rows it filled.
    std::vector<bool> analyticKernelSpectrum(const CoarseError& error, int m);
    void sampledKernelSpectrum(const CoarseError& error, bool exact, int offLo, int offHi,
                               const FftPlan& plan);
    // values_ from the inverse transform in work_, interpolated back when it was averaged down.
    void fillValues(int first, int m, int factor);

    ScoreGrid grid_;
    std::vector<float> values_;
    AimValue best_;
    std::vector<std::unique_ptr<Spectrum>> spectra_;
    std::vector<float> work_;
    int lastFftSize_ = 0;
    int lastFactor_ = 0;
};
