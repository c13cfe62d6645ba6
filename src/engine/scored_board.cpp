/*
 * Scores landings against its own copy of the rims, without any other effect.
 */
#include "engine/scored_board.h"

ScoredBoard::ScoredBoard(int size, const int rims[6]) : half(size >> 1)
{
    for (int i = 0; i < 6; ++i)
        this->rims[i] = rims[i];
}

Landing ScoredBoard::hit(int x, int y)
{
    return scoreLanding(x, y, half, rims);
}
