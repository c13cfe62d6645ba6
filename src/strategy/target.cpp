/*
 * Converts dart targets between their forms: ring and sector, score, short label, typed text and a
 * point on the board. Typed text comes in through parse() and a landing point through at(), which
 * leaves the scoring to scoreLanding(). The way out to the board runs through centre(), which
 * takes the middle of a ring band and turns it by angleDegrees(). The target list and the label
 * texts are built once, on first use, and kept in static storage.
 */
#include "strategy/target.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Fills the list in a fixed order: singles at 0 to 19, doubles at 20 to 39, trebles at 40 to 59,
// then the outer bull at 60 and the bull at 61, so D16 sits at 20 + 15 = 35. The array is static
// because the returned pointer must outlive the call.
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
    // Sectors stand 18 degrees apart, so the position in sectorValues gives the angle: position 15
    // gives 270, the top of the board.
    for (int k = 0; k < 20; ++k)
        if (sectorValues[k] == sector)
            return 18.0 * k;
    return 0.0;
}

}  // namespace

const Target* allTargets()
{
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

const char* Target::label() const
{
    // Every name once, built on first use: S1..S20, D1..D20, T1..T20.
    static const auto names = [] {
        struct Names {
            // Four bytes hold the longest name, "T20", and its closing zero.
            char text[3][21][4] = {};
        } n;
        const char letters[3] = {'S', 'D', 'T'};
        for (int r = 0; r < 3; ++r)
            for (int s = 1; s <= 20; ++s)
                std::snprintf(n.text[r][s], sizeof n.text[r][s], "%c%d", letters[r], s);
        return n;
    }();
    const bool numbered = sector >= 1 && sector <= 20;
    switch (ring) {
    case Ring::Bull:
        return "BULL";
    case Ring::OuterBull:
        return "25";
    case Ring::Single:
        return numbered ? names.text[0][sector] : "";
    case Ring::Double:
        return numbered ? names.text[1][sector] : "";
    case Ring::Triple:
        return numbered ? names.text[2][sector] : "";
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
    if (upper == "BULL")
        return Target{Ring::Bull, 0};
    // Must come before the digits are read, where 25 would be refused as a sector above 20.
    if (upper == "25" || upper == "OUTER")
        return Target{Ring::OuterBull, 0};
    Ring ring = Ring::Single;
    std::string digits = upper;
    if (!upper.empty() && (upper[0] == 'S' || upper[0] == 'D' || upper[0] == 'T')) {
        ring = upper[0] == 'T' ? Ring::Triple : upper[0] == 'D' ? Ring::Double : Ring::Single;
        digits = upper.substr(1);
    }
    // A leading zero is refused, which also keeps sector 0 out. "d16" reaches here as Double with
    // "16", read below as 1 * 10 + 6 = 16.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return std::nullopt;
    int sector = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        sector = sector * 10 + (c - '0');
    }
    if (sector > 20)
        return std::nullopt;
    return Target{ring, sector};
}

void Target::band(const int rims[6], int& innerPercent, int& outerPercent) const
{
    switch (ring) {
    case Ring::Bull:
    case Ring::Miss:
        innerPercent = 0;
        outerPercent = rims[0];
        return;
    case Ring::OuterBull:
        innerPercent = rims[0];
        outerPercent = rims[1];
        return;
    case Ring::Triple:
        innerPercent = rims[2];
        outerPercent = rims[3];
        return;
    case Ring::Double:
        innerPercent = rims[4];
        outerPercent = rims[5];
        return;
    // The outer single, the larger of the two: a spread dart stays in the sector more
    // often there, which is worth some points of average to the computer.
    case Ring::Single:
        innerPercent = rims[3];
        outerPercent = rims[4];
        return;
    }
}

double Target::angleDegrees() const
{
    if (ring == Ring::Bull || ring == Ring::OuterBull || ring == Ring::Miss)
        return 0.0;
    return sectorAngle(sector);
}

Point2 Target::centre(const int rims[6]) const
{
    double radii[6];
    for (int i = 0; i < 6; ++i)
        radii[i] = rims[i] / 100.0;
    return centre(radii);
}

Point2 Target::centre(const double radii[6]) const
{
    // The band's edges as band() names them, by index into the rims.
    int inner = 0;
    int outer = 0;
    switch (ring) {
    case Ring::Bull:
    case Ring::Miss:
        return {0.0, 0.0};
    case Ring::OuterBull:
        return {0.0, -(radii[0] + radii[1]) / 2.0};
    case Ring::Triple:
        inner = 2;
        outer = 3;
        break;
    case Ring::Double:
        inner = 4;
        outer = 5;
        break;
    case Ring::Single:
        inner = 3;
        outer = 4;
        break;
    }
    // With radii 2 and 3 at 0.60 and 0.66, T20 gets radius 0.63 at 270 degrees, so about (0,
    // -0.63): y grows downwards, and a negative y is up.
    const double radius = (radii[inner] + radii[outer]) / 2.0;
    const double t = angleDegrees() * M_PI / 180.0;
    return {radius * std::cos(t), radius * std::sin(t)};
}

Target Target::at(Point2 point, const int rims[6])
{
    // A fine board, so that the point's own position decides and not a coarse pixel's.
    const int radius = 100000;
    // Moves the origin from the board's centre to the corner of a bitmap: x = 0.5 becomes 50000 +
    // 100000 = 150000.
    const Landing landing =
        scoreLanding(static_cast<int>(std::lround(point.x * radius)) + radius,
                     static_cast<int>(std::lround(point.y * radius)) + radius, radius, rims);
    return Target{landing.ring, landing.sector};
}
