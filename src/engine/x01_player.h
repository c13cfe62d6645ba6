#pragma once

#include "rules/x01.h"

// One player's X01 record as the match engine plays it. The rules are the engine's, read at
// every use, so rules changed between games (or during one) take effect at once; they must
// outlive the player. The game seats players whose step also plays the bust's sound; as it
// stands it is the pure record that tests and simulations play with.
class X01Player : public X01State {
public:
    explicit X01Player(const X01Rules& rules);
    virtual ~X01Player() = default;
    X01Player(const X01Player&) = default;
    X01Player& operator=(const X01Player&) = default;

    void reset();
    void startTurn();
    // Call before applyThrow: the dart in flight already counts as used.
    void useDart();
    int dartsLeft() const;
    int score() const;
    // Applies one dart with bust, double in and double out. True when the dart busts.
    virtual bool applyThrow(int points, int multiplier);
    // The turn's step: useDart and applyThrow in one.
    virtual DartOutcome throwDart(int points, int multiplier);

private:
    const X01Rules* rules;
};
