#pragma once

// A point or offset in the plane of the board: x to the right, y downwards (as on the
// screen), in board-radius units for the game (1.0 = the edge of the board bitmap) or in
// millimetres for the regulation board.
struct Point2 {
    double x = 0.0;
    double y = 0.0;
};
