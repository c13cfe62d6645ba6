/*
 * Builds ring radii from whole-percent rims, where 85 becomes 0.85, or from regulation proportions
 * scaled to the same outer edge.
 */
#include "practice/board_rings.h"

#include "strategy/regulation_board.h"

BoardRings BoardRings::game(const int rims[6])
{
    BoardRings rings;
    for (int i = 0; i < 6; ++i)
        rings.radius[i] = rims[i] / 100.0;
    rings.mm = mmPerBoardRadius(rims);
    return rings;
}

BoardRings BoardRings::regulationOver(const int rims[6])
{
    BoardRings rings;
    rings.regulation = true;
    const double edge = rims[5] / 100.0;
    for (int i = 0; i < 6; ++i)
        rings.radius[i] = REGULATION_RIMS_MM[i] / REGULATION_DOUBLE_OUTER_MM * edge;
    // The game's rims serve here too, because both boards share that outer edge.
    rings.mm = mmPerBoardRadius(rims);
    return rings;
}

Point2 BoardRings::centre(const Target& target) const
{
    return target.centre(radius);
}
