#include "engine/pad_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int padToBoard(int offset, int boardSize, int padSize)
{
    return offset * boardSize / padSize;
}

int nearestPadOffset(double board, int boardSize, int padSize, int lowest, int highest)
{
    // The mapping is monotone with steps of boardSize / padSize, so the best offset lies
    // within a few of the exact inverse; truncation toward zero shifts it by at most one.
    const double exact = board * padSize / boardSize;
    const double clamped =
        std::min(std::max(exact, static_cast<double>(lowest)), static_cast<double>(highest));
    const int centre = static_cast<int>(std::floor(clamped));
    int best = std::min(std::max(centre, lowest), highest);
    double bestGap = std::fabs(padToBoard(best, boardSize, padSize) - board);
    for (int d = centre - 3; d <= centre + 3; ++d) {
        if (d < lowest || d > highest)
            continue;
        const double gap = std::fabs(padToBoard(d, boardSize, padSize) - board);
        if (gap < bestGap) {
            best = d;
            bestGap = gap;
        }
    }
    return best;
}
