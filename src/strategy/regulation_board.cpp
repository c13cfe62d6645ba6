/*
 * Scales percent rims to millimetres: an outer rim of 93 gives about 182.8.
 */
#include "strategy/regulation_board.h"

double mmPerBoardRadius(const int rims[6])
{
    return rims[5] > 0 ? REGULATION_DOUBLE_OUTER_MM * 100.0 / rims[5] : 0.0;
}
