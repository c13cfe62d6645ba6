#pragma once

#include <string>

// What the history recorder is told once, when the game starts: who plays, whether it is
// a practice session, and the rings of the board in force.
struct HistorySession {
    std::string names[2] = {"Player 1", "Player 2"};  // the second is unused in practice
    bool practice = false;
    std::string practiceTarget;  // as given on the command line, e.g. "T20"
    int rims[6] = {3, 7, 48, 53, 88, 93};
};
