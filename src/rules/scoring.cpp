#include "rules/scoring.h"

#include <climits>
#include <cmath>

const int sectorValues[21] = {6,  10, 15, 2, 17, 3, 19, 7, 16, 8, 11,
                              14, 9,  12, 5, 20, 1, 18, 4, 13, 6};

namespace {

int sectorAt(int64_t dx, int64_t dy)
{
    const double sx = dx == 0 ? 1.0 : static_cast<double>(dx);
    // A hair below the horizontal line, so the angle there is 0 or 180 and never undefined.
    const double sy = dy == 0 ? 0.0001 : static_cast<double>(dy);
    const float a = static_cast<float>(std::atan(std::fabs(sy / sx)));
    double deg = static_cast<double>(a) * static_cast<double>(57.295826f);
    if (sx > 0 && sy < 0)
        deg = 360.0 - deg;
    else if (sx < 0 && sy > 0)
        deg = 180.0 - deg;
    else if (sx < 0 && sy < 0)
        deg = 180.0 + deg;
    const int index = static_cast<int>((deg + 9.0) * static_cast<double>(0.055555556f));
    return sectorValues[index];
}

}  // namespace

int64_t percentDistance(int x, int y, int radius)
{
    // 64-bit so that far-off points stay far off instead of overflowing back onto the board.
    const int64_t dx = static_cast<int64_t>(x) - radius;
    const int64_t dy = static_cast<int64_t>(y) - radius;
    const int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // A board without a radius has no rings: every throw misses it.
    return radius > 0 ? r * 100 / radius : INT64_MAX;
}

Landing scoreLanding(int x, int y, int radius, const int rims[6])
{
    const int64_t d = percentDistance(x, y, radius);
    Landing landing;
    if (d < rims[0]) {
        landing.ring = Ring::Bull;
        landing.points = 50;
        return landing;
    }
    if (d < rims[1]) {
        landing.ring = Ring::OuterBull;
        landing.points = 25;
        return landing;
    }
    if (d >= rims[2] && d < rims[3]) {
        landing.ring = Ring::Triple;
        landing.multiplier = 3;
    } else if (d >= rims[5]) {
        return landing;  // a miss
    } else if (d >= rims[4]) {
        landing.ring = Ring::Double;
        landing.multiplier = 2;
    } else {
        landing.ring = Ring::Single;
    }
    landing.sector = sectorAt(static_cast<int64_t>(x) - radius, static_cast<int64_t>(y) - radius);
    landing.points = landing.sector * landing.multiplier;
    return landing;
}
