/*
 * Passes its own X01State and the shared rules to the free rule functions; reset() restores
 * maxPoints with no darts and no turn begun, so startTurn() comes before the first dart.
 */
#include "engine/x01_player.h"

X01Player::X01Player(const X01Rules& rules) : rules(&rules)
{
    reset();
}

void X01Player::reset()
{
    dartCount = 0;
    remaining = rules->maxPoints;
    turnStart = -1;
}

void X01Player::startTurn()
{
    ::startTurn(*this);
}

void X01Player::useDart()
{
    --dartCount;
}

int X01Player::dartsLeft() const
{
    return dartCount;
}

int X01Player::score() const
{
    return remaining;
}

bool X01Player::applyThrow(int points, int multiplier)
{
    return applyDart(*this, *rules, points, multiplier);
}

DartOutcome X01Player::throwDart(int points, int multiplier)
{
    return ::throwDart(*this, *rules, points, multiplier);
}
