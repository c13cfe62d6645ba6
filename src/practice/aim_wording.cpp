/*
 * Turns points and offsets into phrases. whereToPoint picks a reference bed with nearestBed,
 * scales the difference to millimetres, rounds it and words each part that is not zero; offset
 * does the same for a displacement already in millimetres. Since y grows downwards, a negative dy
 * reads as above or high.
 */
#include "practice/aim_wording.h"

#include <cmath>

namespace {

// Whole millimetres, as a player reads a ruler; a half rounds away from zero.
long wholeMm(double mm)
{
    return std::lround(mm);
}

// Drops the sign, because the direction word the callers append carries it.
std::string millimetres(long mm)
{
    return std::to_string(mm < 0 ? -mm : mm) + " mm";
}

}  // namespace

// Starts from the bull and replaces it only for a strictly smaller distance, so a tie keeps the
// earlier candidate: bull, then trebles, then doubles.
Target AimWording::nearestBed(Point2 aim, const BoardRings& rings)
{
    Target best{Ring::Bull, 0};
    double bestDistance = std::hypot(aim.x, aim.y);
    for (Ring ring : {Ring::Triple, Ring::Double}) {
        for (int sector = 1; sector <= 20; ++sector) {
            const Target bed{ring, sector};
            const Point2 c = rings.centre(bed);
            const double d = std::hypot(aim.x - c.x, aim.y - c.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = bed;
            }
        }
    }
    return best;
}

std::string AimWording::bedName(const Target& bed)
{
    return bed.ring == Ring::Bull ? "the bull" : bed.label();
}

std::string AimWording::whereToPoint(Point2 aim, const BoardRings& rings)
{
    const Target bed = nearestBed(aim, rings);
    const Point2 c = rings.centre(bed);
    const double scale = rings.mmPerUnit();
    const long dx = wholeMm((aim.x - c.x) * scale);
    const long dy = wholeMm((aim.y - c.y) * scale);
    const std::string name = bedName(bed);
    // Tested after rounding, so an aim less than half a millimetre off on both axes still counts
    // as on the bed.
    if (dx == 0 && dy == 0)
        return "on " + name;
    std::string text;
    if (dy != 0)
        text = millimetres(dy) + (dy < 0 ? " above" : " below");
    if (dx != 0) {
        if (!text.empty())
            text += " and ";
        text += millimetres(dx) + (dx < 0 ? " left" : " right");
    }
    // "above T20", but "left of T20": only the sideways words take "of".
    return text + (dx != 0 ? " of " : " ") + name;
}

std::string AimWording::offset(Point2 mm)
{
    // For example, (-4.2, -6.4) rounds to -4 and -6 and gives "4 mm left and 6 mm high".
    const long dx = wholeMm(mm.x);
    const long dy = wholeMm(mm.y);
    if (dx == 0 && dy == 0)
        return "none";
    std::string text;
    if (dx != 0)
        text = millimetres(dx) + (dx < 0 ? " left" : " right");
    if (dy != 0) {
        if (!text.empty())
            text += " and ";
        text += millimetres(dy) + (dy < 0 ? " high" : " low");
    }
    return text;
}
