/*
 * Converts a target between ring and sector, points, text and board coordinates. The sectorValues
 * table gives the sectors' order round the board in 18-degree steps, and centre() turns a place in
 * it into an angle. In the other direction, at() leaves the decision to scoreLanding, so hits
 * follow the same rules as the game's darts.
 */
#include "strategy/target.h"

#include <cctype>
#include <cmath>

namespace {

// The order is fixed: S1 is at index 0, D1 at 20, T1 at 40, the outer bull at 60 and the bull at
// 61. The array is static, so the returned pointer stays valid.
Target* buildAll()
{
    static Target darts[TARGET_COUNT];
    int n = 0;
    for (Ring ring : {Ring::Single, Ring::Double, Ring::Triple})
        for (int sector = 1; sector <= 20; ++sector)
            darts[n++] = Target{ring, sector};
    darts[n++] = Target{Ring::OuterBull, 0};
    darts[n++] = Target{Ring::Bull, 0};
    return darts;
}

// The angle (degrees clockwise from the right) of a sector's middle.
double sectorAngle(int sector)
{
    for (int k = 0; k < 20; ++k)
        if (sectorValues[k] == sector)
            return 18.0 * k;
    return 0.0;
}

}  // namespace

const Target* allTargets()
{
    // A static local is initialised once, on the first call, so later calls don't refill the
    // array.
    static const Target* darts = buildAll();
    return darts;
}

int Target::points() const
{
    switch (ring) {
    case Ring::Bull:
        return 50;
    case Ring::OuterBull:
        return 25;
    case Ring::Single:
        return sector;
    case Ring::Double:
        return 2 * sector;
    case Ring::Triple:
        return 3 * sector;
    case Ring::Miss:
        break;
    }
    return 0;
}

int Target::multiplier() const
{
    return ring == Ring::Double ? 2 : ring == Ring::Triple ? 3 : 1;
}

std::string Target::name() const
{
    switch (ring) {
    case Ring::Bull:
        return "BULL";
    case Ring::OuterBull:
        return "25";
    case Ring::Single:
        return "S" + std::to_string(sector);
    case Ring::Double:
        return "D" + std::to_string(sector);
    case Ring::Triple:
        return "T" + std::to_string(sector);
    case Ring::Miss:
        break;
    }
    return "";
}

std::optional<Target> Target::parse(const std::string& text)
{
    std::string upper;
    for (char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // These spellings must be caught before the general path, which would reject "BULL" for its
    // length and "D25" for its sector.
    if (upper == "BULL" || upper == "D25" || upper == "50")
        return Target{Ring::Bull, 0};
    if (upper == "25" || upper == "S25")
        return Target{Ring::OuterBull, 0};
    // Guarantees that upper[1] exists and keeps the number to two digits.
    if (upper.size() < 2 || upper.size() > 3)
        return std::nullopt;
    Ring ring;
    switch (upper[0]) {
    case 'S':
        ring = Ring::Single;
        break;
    case 'D':
        ring = Ring::Double;
        break;
    case 'T':
        ring = Ring::Triple;
        break;
    default:
        return std::nullopt;
    }
    int sector = 0;
    for (size_t i = 1; i < upper.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(upper[i])))
            return std::nullopt;
        sector = sector * 10 + (upper[i] - '0');
    }
    // A leading zero is refused, so "S05" does not pass as a second spelling of "S5".
    if (upper[1] == '0' || sector < 1 || sector > 20)
        return std::nullopt;
    return Target{ring, sector};
}

Point2 Target::centre(const int rims[6]) const
{
    double percent = 0.0;
    switch (ring) {
    // An empty target gives the same point as the bull, so a caller that must tell them apart has
    // to check the ring.
    case Ring::Bull:
    case Ring::Miss:
        return {0.0, 0.0};
    // Straight up, toward the 20, like the players' own habit.
    case Ring::OuterBull:
        // Dividing by 200 takes the mean and turns percent into radii: rims 3 and 7 give 0.05,
        // negative because y points down.
        return {0.0, -(rims[0] + rims[1]) / 200.0};
    case Ring::Triple:
        percent = (rims[2] + rims[3]) / 2.0;
        break;
    case Ring::Double:
        percent = (rims[4] + rims[5]) / 2.0;
        break;
    case Ring::Single:
        percent = (rims[3] + rims[4]) / 2.0;
        break;
    }
    // The angle runs clockwise and y points down, so the sine needs no change of sign.
    const double t = sectorAngle(sector) * M_PI / 180.0;
    return {percent / 100.0 * std::cos(t), percent / 100.0 * std::sin(t)};
}

Target Target::at(Point2 point, const int rims[6])
{
    // A fine board, so that the point's own position decides and not a coarse pixel's.
    const int radius = 100000;
    // Scoring takes pixels counted from the corner, so the radius is added to move the origin from
    // the centre.
    const Landing landing =
        scoreLanding(static_cast<int>(std::lround(point.x * radius)) + radius,
                     static_cast<int>(std::lround(point.y * radius)) + radius, radius, rims);
    return Target{landing.ring, landing.sector};
}
