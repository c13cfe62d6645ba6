#pragma once

#include <string>

#include "rules/game_kind.h"

// What the history recorder is told once, when the game starts: who plays, whether it is
// a practice session, which game, and the rings of the board in force.
struct HistorySession {
    std::string names[2] = {"Player 1", "Player 2"};  // the second is unused in practice
    bool practice = false;
    // Cricket's darts are kept with their Cricket points, and no X01 figures are made of them.
    GameKind game = GameKind::X01;
    std::string practiceTarget;  // as given on the command line, e.g. "T20"
    int rims[6] = {3, 7, 48, 53, 88, 93};
};
