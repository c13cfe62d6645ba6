#pragma once

#include "rules/x01.h"

// Where the play stands, for whatever reads the turn without changing it: an input source,
// a HUD overlay, an observer.
enum class Phase { Menu, Waiting, DartInHand, Pause, GameOver };

struct TurnView {
    Phase phase = Phase::Menu;
    Phase playPhase = Phase::Waiting;  // the play phase under the menu while it is shown
    int currentPlayer = 0;             // 0 or 1
    int dartsLeft = 0;  // darts left to the player to throw, the one in hand included
    int scores[2] = {0, 0};
    int turnStart = -1;  // the thrower's score before the turn's first dart, -1 before it
    int points = 0;      // the last dart's points
    int turnTotal = 0;
    int throwTicks = 0;   // ticks left in the throw window while a dart is in hand
    int pauseTicks = -1;  // ticks left in the pause before the next player, -1 when none runs
    int fps = 50;
    X01Rules rules;
};
