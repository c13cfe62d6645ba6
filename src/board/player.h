#pragma once

#include "rules/x01.h"

// One player's X01 state. The rules are the game's, read at every use, so rules changed
// between games (or during one) take effect at once; they must outlive the player.
class Player : public X01State {
public:
    explicit Player(const X01Rules& rules);

    void reset();
    void startTurn();
    // Call before applyThrow: the dart in flight already counts as used.
    void useDart();
    int dartsLeft() const;
    int score() const;
    // Applies one dart with bust, double in and double out; plays the bust sound itself.
    // True when the dart busts.
    bool applyThrow(int points, int multiplier);
    // The turn's step as the game plays it: useDart and applyThrow in one, the bust sound
    // included.
    DartOutcome throwDart(int points, int multiplier);

private:
    const X01Rules* rules;
};
