#pragma once

#include <vector>

#include "engine/match_event.h"
#include "match/match_observer.h"

// The observers told of the course of the games. Observers are not owned.
class MatchEvents {
public:
    void add(MatchObserver* observer);
    void remove(const MatchObserver* observer);

    void ticked(const TurnView& view);
    // The observers' call for what the match engine did; none for what only the game
    // shows (a turn passed, a leg started, a bust, the menu).
    void tell(const MatchEvent& event);
    void matchStarted(const MatchFormat& format);
    void gameStarted(const X01Rules& rules);
    // The player's next turn begins.
    void turnStarted(int player);

    void dartThrown(const DartEvent& dart);
    void dartTakenBack(int player);
    void turnEnded(int player);
    void gameWon(int player);
    void soloGameEnded(int result);
    void matchWon(int player);

private:
    std::vector<MatchObserver*> observers;
};
