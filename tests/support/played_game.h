#pragma once

#include <string>
#include <vector>

#include "match/match_observer.h"

// A game played by the X01 rules from dart names, as the turn flow would tell it.
struct PlayedGame {
    X01Rules rules;
    std::vector<DartEvent> darts;  // both players' darts in throw order
    int winner = -1;
};

// Turns alternate from player 1 (index 0). A dart is "T20", "D16", "S5", "B" (bull),
// "O" (outer bull) or "M" (a miss). A turn stops at a bust or a win; a last turn shorter
// than three darts that neither busts nor wins stays in progress (no turnEnded). Each dart
// lands at a point of its own, so the rows of two darts never look alike. The observer,
// when given, hears gameStarted, every dart, turnEnded and, after the winner's turnEnded,
// gameWon.
PlayedGame playGame(const X01Rules& rules, const std::vector<std::vector<std::string>>& turns,
                    MatchObserver* observer = nullptr);

// The Landing a dart name stands for.
Landing landingOf(const std::string& name);
