/*
 * Moves play between waiting, dart in hand, pause and game over, with each countdown cleared when
 * its phase ends; calls that don't suit the current phase mostly change nothing.
 */
#include "engine/turn_flow.h"

void TurnFlow::startGame()
{
    current = Phase::Waiting;
    windowTicks = 0;
    pauseLeft = -1;
}

void TurnFlow::takeDart(int window)
{
    if (current != Phase::Waiting && current != Phase::DartInHand)
        return;
    windowTicks = window;
    // A window of 0 must not count as in hand: lowerWindow would step to -1 and miss its test for
    // 0.
    current = window != 0 ? Phase::DartInHand : Phase::Waiting;
}

bool TurnFlow::lowerWindow()
{
    if (current != Phase::DartInHand)
        return false;
    --windowTicks;
    return windowTicks == 0;
}

void TurnFlow::dartThrown()
{
    windowTicks = 0;
    if (current == Phase::DartInHand)
        current = Phase::Waiting;
}

void TurnFlow::startPause(int ticks)
{
    windowTicks = 0;
    pauseLeft = ticks;
    current = ticks >= 0 ? Phase::Pause : Phase::Waiting;
}

bool TurnFlow::lowerPause()
{
    if (current != Phase::Pause)
        return false;
    // Reaching 0 doesn't end the pause yet: from 1, this call returns false and the next one true.
    if (pauseLeft > 0) {
        --pauseLeft;
        return false;
    }
    pauseLeft = -1;
    current = Phase::Waiting;
    return true;
}

void TurnFlow::dartTakenBack()
{
    if (current != Phase::Waiting && current != Phase::Pause)
        return;
    pauseLeft = -1;
    current = Phase::Waiting;
}

void TurnFlow::gameOver()
{
    windowTicks = 0;
    pauseLeft = -1;
    current = Phase::GameOver;
}
