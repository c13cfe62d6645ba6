/*
 * Builds square grids of dart scores, either from the game's own pixel scoring or from the
 * regulation rims in millimetres. Each factory makes a zeroed grid, fills its cells row after row,
 * and calls findSupport last, because that scans the finished values.
 */
#include "strategy/score_grid.h"

#include <algorithm>
#include <cmath>

#include "rules/scoring.h"
#include "strategy/regulation_board.h"

ScoreGrid::ScoreGrid(int size, double cellSize, double origin)
    : size_(size),
      cellSize_(cellSize),
      origin_(origin),
      values_(static_cast<size_t>(size) * static_cast<size_t>(size), 0.0f)
{
}

ScoreGrid ScoreGrid::fromRims(int boardPixels, const int rims[6])
{
    const int radius = boardPixels >> 1;
    const double unit = radius > 0 ? 1.0 / radius : 1.0;
    // The origin puts cell (radius, radius) at the centre: 480 pixels give radius 240 and an
    // origin of -1.
    ScoreGrid grid(boardPixels, unit, -radius * unit);
    for (int j = 0; j < boardPixels; ++j)
        for (int i = 0; i < boardPixels; ++i)
            grid.values_[static_cast<size_t>(j) * boardPixels + i] =
                static_cast<float>(scoreLanding(i, j, radius, rims).points);
    grid.findSupport();
    return grid;
}

// Rims are tested from the centre outwards, and a point exactly on a rim belongs to the ring
// outside it.
int ScoreGrid::regulationScore(Point2 mm)
{
    const double r = std::hypot(mm.x, mm.y);
    const double* rim = REGULATION_RIMS_MM;
    if (r < rim[0])
        return 50;
    if (r < rim[1])
        return 25;
    if (r >= REGULATION_DOUBLE_OUTER_MM)
        return 0;
    double deg = std::atan2(mm.y, mm.x) * 180.0 / M_PI;  // clockwise, since y points down
    if (deg < 0.0)
        deg += 360.0;
    // Sectors are centred on multiples of 18 degrees, hence the shift by 9. The modulo closes the
    // circle: 355 degrees gives 364 / 18 = 20, which wraps to sector 0.
    const int sector = sectorValues[static_cast<int>((deg + 9.0) / 18.0) % 20];
    if (r >= rim[2] && r < rim[3])
        return 3 * sector;
    if (r >= rim[4])
        return 2 * sector;
    return sector;
}

ScoreGrid ScoreGrid::regulation(double cellMm, double halfWidthMm, int subsamples)
{
    const int half = static_cast<int>(std::ceil(halfWidthMm / cellMm));
    // An odd size leaves a middle cell centred on the bull. A half width of 10 with cells of 4
    // gives half = 3, size 7 and origin -12.
    const int size = 2 * half + 1;
    ScoreGrid grid(size, cellMm, -half * cellMm);
    const int n = std::max(1, subsamples);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const Point2 c = grid.pointOf(i, j);
            double sum = 0.0;
            // Averages n x n points spread evenly inside the cell, so cells cut by a rim get a
            // blend of both sides. For n = 2 the offsets are -0.25 and +0.25 of a cell.
            for (int b = 0; b < n; ++b)
                for (int a = 0; a < n; ++a)
                    sum += regulationScore({c.x + ((a + 0.5) / n - 0.5) * cellMm,
                                            c.y + ((b + 0.5) / n - 0.5) * cellMm});
            grid.values_[static_cast<size_t>(j) * size + i] = static_cast<float>(sum / (n * n));
        }
    }
    grid.findSupport();
    return grid;
}

ScoreGrid ScoreGrid::regulationOnBoard(int boardPixels, double doubleOuter, int subsamples)
{
    const int radius = boardPixels >> 1;
    const double unit = radius > 0 ? 1.0 / radius : 1.0;
    ScoreGrid grid(boardPixels, unit, -radius * unit);
    // Here doubleOuter is a fraction of the board radius, not a percent: 0.93 gives about 182.8 mm
    // per radius.
    const double mm = doubleOuter > 0.0 ? REGULATION_DOUBLE_OUTER_MM / doubleOuter : 0.0;
    const int n = std::max(1, subsamples);
    for (int j = 0; j < boardPixels; ++j) {
        for (int i = 0; i < boardPixels; ++i) {
            const Point2 c = grid.pointOf(i, j);
            double sum = 0.0;
            for (int b = 0; b < n; ++b)
                for (int a = 0; a < n; ++a)
                    sum += regulationScore({(c.x + ((a + 0.5) / n - 0.5) * unit) * mm,
                                            (c.y + ((b + 0.5) / n - 0.5) * unit) * mm});
            grid.values_[static_cast<size_t>(j) * boardPixels + i] =
                static_cast<float>(sum / (n * n));
        }
    }
    grid.findSupport();
    return grid;
}

double ScoreGrid::integral() const
{
    double sum = 0.0;
    for (float v : values_)
        sum += v;
    // Multiplying by the cell's area makes the sum comparable between grids of different fineness.
    return sum * cellSize_ * cellSize_;
}

void ScoreGrid::findSupport()
{
    // One range covers both rows and columns: a lone nonzero cell at (3, 7) gives 3 to 7. An
    // all-zero grid keeps first = size and last = -1, an empty range.
    int first = size_;
    int last = -1;
    for (int j = 0; j < size_; ++j) {
        for (int i = 0; i < size_; ++i) {
            if (values_[static_cast<size_t>(j) * size_ + i] != 0.0f) {
                first = std::min({first, i, j});
                last = std::max({last, i, j});
            }
        }
    }
    supportFirst_ = first;
    supportLast_ = last;
}
