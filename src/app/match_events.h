#pragma once

#include <vector>

#include "match/match_observer.h"

// The observers told of the course of the games, and the turn count that their dart
// events carry. Observers are not owned.
class MatchEvents {
public:
    void add(MatchObserver* observer);
    void remove(const MatchObserver* observer);

    void ticked(const TurnView& view);
    void matchStarted(const MatchFormat& format);
    // A new game: both players' turn counts start again.
    void gameStarted(const X01Rules& rules);
    // The player's next turn begins.
    void turnStarted(int player);
    // The player's turns in this game so far, the current one included.
    int turnOf(int player) const { return turns[player & 1]; }

    void dartThrown(const DartEvent& dart);
    void dartTakenBack(int player);
    void turnEnded(int player);
    void gameWon(int player);
    void soloGameEnded(int result);
    void matchWon(int player);

private:
    std::vector<MatchObserver*> observers;
    int turns[2] = {0, 0};
};
