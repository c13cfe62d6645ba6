#pragma once

// One player's X01 state; the rules read maxPoints, doubleIn and doubleOut from the settings.
class Player {
public:
    Player();

    void reset();
    void startTurn();
    // Call before applyThrow: the dart in flight already counts as used.
    void useDart();
    int dartsLeft() const;
    int score() const;
    // Applies one dart with bust, double in and double out; plays the bust sound itself.
    void applyThrow(int points, int multiplier);

    int dartCount = 0;
    int remaining = 0;
    int turnStart = -1;  // score before the turn's first dart, -1 while none is saved
};
