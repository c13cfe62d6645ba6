#pragma once

#include "engine/turn_view.h"

// The phase of play and the two countdowns that belong to it: the throw window while a
// dart is in hand and the pause before the next player. The menu covers the play phase
// without changing it, so "Resume" finds the dart in hand or the pause where they stood.
class TurnFlow {
public:
    // Menu while the menu is shown, else the play phase.
    Phase phase() const { return menuOpen ? Phase::Menu : current; }
    Phase playPhase() const { return current; }
    bool menuShown() const { return menuOpen; }
    bool dartInHand() const { return current == Phase::DartInHand; }
    // Ticks left in the throw window; 0 while no dart is in hand.
    int throwTicks() const { return windowTicks; }
    // Ticks left before the turn passes; -1 while no pause runs.
    int pauseTicks() const { return pauseLeft; }

    // Practice: the same player throws every turn and the score never changes, so there is
    // no bust and no win. Set before play, or when a new session starts; kept through new games.
    void playPractice(bool practice = true) { practiceOn = practice; }
    bool practice() const { return practiceOn; }

    void showMenu() { menuOpen = true; }
    void hideMenu() { menuOpen = false; }

    // Waiting for the first dart of a game: no window, no pause. The menu stays as it is.
    void startGame();
    // A dart taken, or held in the holder: the window starts afresh. A window of 0 ticks
    // leaves no dart in hand. Not during a pause or after a win.
    void takeDart(int window);
    // One tick of the window; true when it has run out.
    bool lowerWindow();
    // The dart has left the hand.
    void dartThrown();
    // The last dart of the turn is thrown: the turn passes in the tick after the count
    // reaches 0.
    void startPause(int ticks);
    // One tick of the pause; true in the tick in which the turn passes.
    bool lowerPause();
    // The turn's last dart is taken back: no pause runs, and the player throws it again.
    // Only while waiting or in the pause.
    void dartTakenBack();
    // A player has won: play waits for a key.
    void gameOver();

private:
    Phase current = Phase::Waiting;
    bool menuOpen = true;
    int windowTicks = 0;
    int pauseLeft = -1;
    bool practiceOn = false;
};
