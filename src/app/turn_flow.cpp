/*
 * Tracks a turn's phase with two countdowns, one for the throw and one for the pause, each lowered
 * by one per call while its phase lasts.
 */
#include "app/turn_flow.h"

void TurnFlow::startGame()
{
    play_ = Phase::Waiting;
    throwTicks_ = 0;
    pauseTicks_ = -1;
}

void TurnFlow::takeDart(int window)
{
    if (play_ != Phase::Waiting && play_ != Phase::DartInHand)
        return;
    throwTicks_ = window;
    play_ = window != 0 ? Phase::DartInHand : Phase::Waiting;
}

bool TurnFlow::lowerWindow()
{
    if (play_ != Phase::DartInHand)
        return false;
    --throwTicks_;
    // True only on the call that reaches zero; the phase stays DartInHand until another method
    // changes it.
    return throwTicks_ == 0;
}

void TurnFlow::dartThrown()
{
    throwTicks_ = 0;
    if (play_ == Phase::DartInHand)
        play_ = Phase::Waiting;
}

void TurnFlow::startPause(int ticks)
{
    throwTicks_ = 0;
    pauseTicks_ = ticks;
    play_ = ticks >= 0 ? Phase::Pause : Phase::Waiting;
}

bool TurnFlow::lowerPause()
{
    if (play_ != Phase::Pause)
        return false;
    // After startPause(2) the calls give false, false, true: the end comes one call after the
    // count reaches zero.
    if (pauseTicks_ > 0) {
        --pauseTicks_;
        return false;
    }
    pauseTicks_ = -1;
    play_ = Phase::Waiting;
    return true;
}

void TurnFlow::gameOver()
{
    throwTicks_ = 0;
    pauseTicks_ = -1;
    play_ = Phase::GameOver;
}
