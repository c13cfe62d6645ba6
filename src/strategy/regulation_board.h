#pragma once

// A regulation board's rims in millimetres from the centre, as the game's rims are ordered:
// the bull, the outer bull, the treble's inner and outer edge, the double's inner and outer.
constexpr double REGULATION_RIMS_MM[6] = {6.35, 15.9, 99.0, 107.0, 162.0, 170.0};

// A regulation board's outer edge of the double, in millimetres from the centre. Laid over
// the game's board at its own outer double rim, it turns lengths in board radii into
// millimetres of a regulation board.
constexpr double REGULATION_DOUBLE_OUTER_MM = REGULATION_RIMS_MM[5];

// Millimetres of a regulation board per board radius, for a board with these rims (the
// sixth, the double's outer rim, in percent of the radius); 0 for a board without one.
double mmPerBoardRadius(const int rims[6]);
