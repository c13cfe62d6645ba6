#pragma once

// A regulation board's outer edge of the double, in millimetres from the centre. Laid over
// the game's board at its own outer double rim, it turns lengths in board radii into
// millimetres of a regulation board.
const double REGULATION_DOUBLE_OUTER_MM = 170.0;

// Millimetres of a regulation board per board radius, for a board with these rims (the
// sixth, the double's outer rim, in percent of the radius); 0 for a board without one.
double mmPerBoardRadius(const int rims[6]);
