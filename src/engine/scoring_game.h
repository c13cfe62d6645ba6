#pragma once

#include "rules/scoring.h"
#include "rules/x01.h"

// A game other than X01 played through the same turn flow, throw window, pause, menu and
// game over: the flow keeps counting the three darts of a turn and asks this for what each
// dart scored and whether it won. Without one the flow plays X01.
class ScoringGame {
public:
    virtual ~ScoringGame() = default;
    // A new game (a leg of a match): both players back to the start.
    virtual void startGame() = 0;
    // The dart `player` threw, already counted in `counted` (its number within the turn and
    // whether it was the turn's last); gives it back with the scores before and after it
    // and whether it won, which also ends the turn.
    virtual DartOutcome throwDart(int player, const Landing& landing, DartOutcome counted) = 0;
    // Takes back the last dart given to throwDart within the turn in play, which is not
    // over; false when this game cannot, and then nothing is taken back.
    virtual bool takeBack(int player)
    {
        (void)player;
        return false;
    }
    // What the score display shows for the player.
    virtual int score(int player) const = 0;
    // Changes with anything the game shows beyond the two scores.
    virtual long revision() const = 0;
    // The game's name, shown by the score display in place of X01's starting scores and
    // double rules ("CRICKET"); null keeps those.
    virtual const char* displayName() const { return nullptr; }
    // Played by player 1 alone: every turn is theirs, and the game's end is its result
    // rather than a win over anyone.
    virtual bool solo() const { return false; }
    // Once a solo game is over: its result, as the history keeps it, and the line the
    // game-over panel shows in place of the winner's (at most 40 characters).
    virtual int result() const { return 0; }
    virtual const char* resultLine() const { return ""; }
};
