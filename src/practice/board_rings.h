#pragma once

#include "strategy/point2.h"
#include "strategy/target.h"

// The rings of the board an aim map is drawn for, in board radii (the board bitmap's half
// side is 1.0): the game's own, from the whole-percent rims of "darts.ini", or the regulation
// board's millimetres laid over the same board, the double's outer edge where the game has
// it. Either way that edge is 170 mm, which is how the map's lengths become millimetres.
struct BoardRings {
    double radius[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    bool regulation = false;
    double mm = 0.0;  // millimetres per board radius, by the game's own outer double rim

    static BoardRings game(const int rims[6]);
    static BoardRings regulationOver(const int rims[6]);

    // Millimetres of a regulation board per board radius.
    double mmPerUnit() const { return mm; }
    // The middle of a target's band on its sector's middle line, as Target::centre aims.
    Point2 centre(const Target& target) const;
};
