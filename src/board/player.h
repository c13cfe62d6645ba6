#pragma once

#include "engine/x01_player.h"
#include "rules/x01.h"

// One player's X01 state as the game keeps it: the engine's record, whose step plays the
// bust sound.
class Player : public X01Player {
public:
    explicit Player(const X01Rules& rules) : X01Player(rules) {}

    // Applies one dart with bust, double in and double out; plays the bust sound itself.
    // True when the dart busts.
    bool applyThrow(int points, int multiplier) override;
    // The turn's step as the game plays it: useDart and applyThrow in one, the bust sound
    // included.
    DartOutcome throwDart(int points, int multiplier) override;
};
