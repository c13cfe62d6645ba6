#include "engine/turn_take_back.h"

void TurnTakeBack::startTurn()
{
    count = 0;
    closed = false;
}

void TurnTakeBack::dartThrown(const Before& before, bool endsTurn)
{
    // More darts than a turn has means the turn's start was missed: nothing is taken back.
    if (closed || count == DARTS_PER_TURN) {
        closed = true;
        return;
    }
    darts[count++] = before;
    if (endsTurn)
        closed = true;
}

TurnTakeBack::Before TurnTakeBack::takeBack()
{
    if (!canTakeBack())
        return Before{};
    return darts[--count];
}
