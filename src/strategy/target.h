#pragma once

#include <optional>
#include <string>

#include "rules/scoring.h"
#include "strategy/point2.h"

// One target on the board, the way a darts player names it: T20, D16, S5 (or 5), 25 (or
// OUTER, the outer bull) or BULL. What practice aims at and what the computer aims at. A
// value type; Ring::Miss is the empty target.
struct Target {
    Ring ring = Ring::Miss;
    int sector = 0;  // 1..20 for singles, doubles and trebles; 0 for the bulls

    int points() const;
    // As the game's board reports it: the bull and the outer bull count 1.
    int multiplier() const;
    // "T20", "D16", "S5", "25", "BULL"; "" for the empty target. Static text, so a frame
    // can show it without allocating.
    const char* label() const;
    std::string name() const { return label(); }
    // Reads T<n>, D<n>, S<n> or a bare <n> (a single, 1..20), 25 or OUTER, and BULL, in
    // either case; nothing for anything else.
    static std::optional<Target> parse(const std::string& text);
    // What a landing hit; the empty target for a miss.
    static Target of(const Landing& landing) { return Target{landing.ring, landing.sector}; }

    // Where a player aims at the target on a board with these rims (whole percent), in
    // board-radius units, y downwards: the middle of its band on the sector's middle line.
    // A single is aimed at the outer single, between the treble and the double; the outer
    // bull straight up toward the 20, in its ring rather than on the bull inside it.
    Point2 centre(const int rims[6]) const;
    // The same for rims given in board radii (a regulation board's, say).
    Point2 centre(const double radii[6]) const;
    // The ring band aimed at, [inner, outer) in whole percent of the radius by the rims.
    void band(const int rims[6], int& innerPercent, int& outerPercent) const;
    // The angle of the sector's middle in degrees, clockwise on screen from the right (270
    // for the 20 at the top); 0 for the bulls.
    double angleDegrees() const;
    // What a dart landing at `point` (board radii) hits on a board with these rims, scored by
    // the board's own rules; Ring::Miss off the board.
    static Target at(Point2 point, const int rims[6]);

    bool operator==(const Target& other) const
    {
        return ring == other.ring && sector == other.sector;
    }
    bool operator!=(const Target& other) const { return !(*this == other); }
};

// The 62 distinct targets: S1..S20, D1..D20, T1..T20, the outer bull and the bull.
constexpr int TARGET_COUNT = 62;
const Target* allTargets();
