#pragma once

#include "match/match_observer.h"
#include "stats/player_game_stats.h"

// Adds up one player's darts of one game, dart by dart, into PlayerGameStats.
class StatsTally {
public:
    // A new game under these rules: everything back to zero. In practice the score stands
    // still, so a dart counts what it hit.
    void start(const X01Rules& rules, bool practice = false);
    // One of this player's darts, in throw order.
    void add(const DartEvent& dart);
    // The last dart added in the turn in play is taken back: the figures are as before it.
    // Harmless without darts in the turn.
    void takeBack();
    // The turn is over: its total goes into the turn counts. Harmless without darts.
    void endTurn();

    const PlayerGameStats& stats() const { return figures; }
    // The running total of the turn in progress (0 between turns).
    int turnTotal() const { return turnPoints; }

private:
    X01Rules rules;
    bool practice = false;
    PlayerGameStats figures;
    int turnPoints = 0;
    int turnDarts = 0;
    // The figures before each dart of the turn in play, for taking them back.
    PlayerGameStats beforeDart[DARTS_PER_TURN];
};
