#pragma once

#include <string>

#include "match/match_observer.h"

class SoloGame;

// A game played alone from a list of beds ("S20 D1 MISS BULL", as beds() reads them),
// told to `observer` as the turn flow tells it: each dart with the game's score before and
// after, the visit's end after its third dart or earlier when the rules end it, and at the
// game's end its result before that turn's end and gameWon. Stops at the game's end;
// gives whether it ended. A visit the darts leave unfinished is not ended.
bool playSolo(SoloGame& game, const std::string& darts, MatchObserver& observer);
