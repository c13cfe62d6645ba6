#pragma once

#include <cstddef>
#include <vector>

#include "strategy/point2.h"

// The board's score at every cell of a square grid: what a dart landing on that cell
// scores. The expected-score map averages it over a player's error.
class ScoreGrid {
public:
    // The game's own board of `boardPixels` pixels with these rims: cell (i, j) is the pixel
    // (i, j) of the board bitmap, scored exactly as the board scores it. Units: board radius
    // (the board's integer half-size, as the board computes it, is 1.0).
    static ScoreGrid fromRims(int boardPixels, const int rims[6]);

    // The regulation board with its exact radii in millimetres (bull 6.35, outer bull 15.9,
    // treble 99-107, double 162-170), centred, reaching `halfWidthMm` to each side in cells of
    // `cellMm`. Each cell holds the mean of `subsamples` x `subsamples` points inside it, so
    // that the rings' areas come out right although they are not whole cells.
    static ScoreGrid regulation(double cellMm, double halfWidthMm, int subsamples = 4);
    // The regulation board laid over the game's board of `boardPixels` pixels: cell (i, j) is
    // the pixel (i, j) as in fromRims, in board radii, with the regulation radii scaled so that
    // the double's outer edge (170 mm) lies at `doubleOuter` board radii. Each cell is the mean
    // of `subsamples` x `subsamples` points, since the regulation rims fall between pixels.
    static ScoreGrid regulationOnBoard(int boardPixels, double doubleOuter, int subsamples = 3);
    // The regulation board's score of one point in millimetres.
    static int regulationScore(Point2 mm);

    int size() const { return size_; }
    double cellSize() const { return cellSize_; }
    // Where the middle of cell (i, j) lies, in the grid's units.
    Point2 pointOf(double i, double j) const
    {
        return {origin_ + i * cellSize_, origin_ + j * cellSize_};
    }
    float value(int i, int j) const { return values_[static_cast<size_t>(j) * size_ + i]; }
    const std::vector<float>& values() const { return values_; }
    // The score summed over the plane: the mean score of darts spread evenly over an area is
    // this divided by the area.
    double integral() const;
    // The smallest square of cells holding every scoring cell: [first, last] on both axes.
    int supportFirst() const { return supportFirst_; }
    int supportLast() const { return supportLast_; }

private:
    ScoreGrid(int size, double cellSize, double origin);
    void findSupport();

    int size_ = 0;
    double cellSize_ = 1.0;
    double origin_ = 0.0;
    std::vector<float> values_;
    int supportFirst_ = 0;
    int supportLast_ = -1;
};
