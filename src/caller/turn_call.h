#pragma once

#include "caller/call_words.h"
#include "match/match_observer.h"
#include "rules/x01.h"

// What the caller calls in a game: X01 totals, practice visits (no finish to call) or
// Cricket, whose turns are marks rather than a total, so only the win is called.
enum class CalledGame { X01, Practice, Cricket };

// A turn as the caller counts it, dart by dart.
struct TurnTally {
    int darts = 0;
    int scoreBefore = 0;  // at the turn's first dart
    int scoreAfter = 0;   // after its last
    int faceValue = 0;    // the darts' points, as practice counts them
    bool bust = false;
    bool won = false;

    void add(const DartEvent& dart);
};

// The call at the end of the turn: "game shot" at a win, "no score" at a bust or a turn
// that scored nothing, else the total; Cricket only calls the win. Empty for a turn
// without darts.
CallWords turnCall(const TurnTally& turn, CalledGame game);

// "you require N" when the player to throw, on `score` under `rules`, can finish with the
// turn's darts by the game's own board (its bull is no double); empty otherwise and
// outside X01.
CallWords requireCall(int score, const X01Rules& rules, CalledGame game);

// Builds the finishing tables that requireCall reads, so that the first call costs a tick
// no more than any other.
void prepareRequireCalls();
