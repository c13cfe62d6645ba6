#pragma once

#include "rules/x01.h"

// What each dart of the turn in play changed, so that the last of them can be taken back
// (a dart that slipped, or a landing scored wrong), dart by dart to the turn's first. A
// bust or a win ends the turn at once, and the turn passing ends it too: nothing before
// that can be taken back.
class TurnTakeBack {
public:
    // The turn state just before a dart, and where that dart landed on the board.
    struct Before {
        X01State player;  // the thrower's state
        int points = 0;     // the last dart's points shown
        int turnTotal = 0;  // the turn's total shown
        int boardX = 0;     // where the dart landed, in board pixels
        int boardY = 0;
    };

    // A new turn: nothing to take back.
    void startTurn();
    // A dart has been thrown from `before`; `endsTurn` when it busted or won.
    void dartThrown(const Before& before, bool endsTurn);
    // The turn is over for good: it has passed to the next player or the game is over.
    void closeTurn() { closed = true; }

    bool canTakeBack() const { return !closed && count > 0; }
    // The state before the turn's last dart, which is no longer thrown. Only when
    // canTakeBack().
    Before takeBack();

    // The darts of the turn still thrown, first to last; their marks are what the board shows.
    int thrown() const { return count; }
    const Before& dart(int index) const { return darts[index]; }

private:
    Before darts[DARTS_PER_TURN];
    int count = 0;
    bool closed = true;
};
