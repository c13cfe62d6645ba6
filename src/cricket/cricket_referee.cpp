/*
 * Passes each dart to the Cricket rules and records the turn's darts, so that takeBack can undo
 * them newest first.
 */
#include "cricket/cricket_referee.h"

DartOutcome CricketReferee::throwDart(int player, const Landing& landing, DartOutcome counted)
{
    counted.scoreBefore = game.points(player);
    const CricketDart dart = game.throwDart(player, landing);
    // A new player, a first dart or a full record starts over, which keeps turnDarts within the
    // three slots.
    if (player != turnPlayer || counted.dart == 1 || turnDarts == 3) {
        turnPlayer = player;
        turnDarts = 0;
    }
    turn[turnDarts++] = dart;
    counted.scoreAfter = game.points(player);
    counted.bust = false;
    counted.won = dart.won;
    counted.turnOver = counted.turnOver || dart.won;
    return counted;
}

void CricketReferee::startGame()
{
    game.reset();
    turnPlayer = -1;
    turnDarts = 0;
}

bool CricketReferee::takeBack(int player)
{
    if (player != turnPlayer || turnDarts == 0)
        return false;
    game.takeBack(player, turn[--turnDarts]);
    return true;
}
