#pragma once

#include <optional>
#include <string>

#include "rules/scoring.h"
#include "strategy/point2.h"

// One target on the board, the way a darts player names it: S20, D16, T19, "25" (the outer
// bull) or BULL. A value type; Ring::Miss is the empty target.
struct Target {
    Ring ring = Ring::Miss;
    int sector = 0;  // 1..20 for singles, doubles and trebles; 0 for the bulls

    int points() const;
    // As the game's board reports it: the bull and the outer bull count 1.
    int multiplier() const;
    std::string name() const;
    // Reads a name as name() writes it (also lower case, and "D25" or "50" for the bull,
    // "S25" for the outer bull); nothing for anything else.
    static std::optional<Target> parse(const std::string& text);

    // The middle of the target's area on a board with these rims (whole percent), in
    // board-radius units. Singles are aimed at the outer single, the larger of the two.
    Point2 centre(const int rims[6]) const;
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
