#pragma once

#include <string>

#include "practice/board_rings.h"
#include "strategy/point2.h"
#include "strategy/target.h"

// Aim points and misses said the way a player says them: whole millimetres of a regulation
// board, up and down as the board hangs on the wall, from a bed every player knows.
class AimWording {
public:
    // The bed players know nearest to `aim` (board radii): a treble, a double or the bull.
    static Target nearestBed(Point2 aim, const BoardRings& rings);
    // "on T20", "2 mm above T20", "5 mm left of the bull", "3 mm below and 1 mm right of T19".
    static std::string whereToPoint(Point2 aim, const BoardRings& rings);
    // A miss or a bias in millimetres (y downwards): "4 mm left and 6 mm high", "none".
    static std::string offset(Point2 mm);
    // The bed's name in a sentence: "T20", "D16", "the bull".
    static std::string bedName(const Target& bed);
};
