#pragma once

#include "rules/scoring.h"
#include "rules/x01.h"

// One thrown dart, as the turn flow applied it.
struct DartEvent {
    int player = 0;       // 0 or 1
    int turn = 0;         // the player's turns in this game, counted from 1
    int dart = 0;         // 1..3 within the turn
    float boardX = 0.0f;  // where it landed, in units of the board's radius from the centre,
    float boardY = 0.0f;  // x to the right and y downwards (so 1.0 is the board's edge)
    Landing landing;
    int scoreBefore = 0;
    int scoreAfter = 0;
    bool bust = false;
    bool won = false;

    // The rules' side of the dart, as the turn's step applied it.
    void take(const DartOutcome& outcome)
    {
        dart = outcome.dart;
        scoreBefore = outcome.scoreBefore;
        scoreAfter = outcome.scoreAfter;
        bust = outcome.bust;
        won = outcome.won;
    }
};
