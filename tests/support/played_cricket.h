#pragma once

#include <string>
#include <vector>

#include "match/match_observer.h"

// A game of Cricket played from dart names ("T20", "B", "O", "M", as playGame reads them),
// turns alternating from player 1, told to `observer` as the turn flow tells it: each dart
// with its Cricket points before and after, turnEnded, and gameWon at the winning dart.
// Returns the winner, -1 when the turns end first.
int playCricket(const std::vector<std::vector<std::string>>& turns, MatchObserver& observer);
