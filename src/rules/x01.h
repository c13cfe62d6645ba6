#pragma once

// The X01 rules in force for a game.
struct X01Rules {
    int maxPoints = 501;
    bool doubleIn = false;
    bool doubleOut = false;
};

// One player's X01 state between darts.
struct X01State {
    int dartCount = 0;   // darts left in the turn
    int remaining = 0;   // 0 means the player has won
    int turnStart = -1;  // score before the turn's first dart, -1 while none is saved
};

// Applies one dart whose dartCount was already lowered for it (bust, double in, double
// out). Returns true when the dart busts. Pure: the caller plays the sounds.
bool applyDart(X01State& state, const X01Rules& rules, int points, int multiplier);
