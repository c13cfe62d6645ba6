#include "cricket/cricket_referee.h"

DartOutcome CricketReferee::throwDart(int player, const Landing& landing, DartOutcome counted)
{
    counted.scoreBefore = game.points(player);
    const CricketDart dart = game.throwDart(player, landing);
    counted.scoreAfter = game.points(player);
    counted.bust = false;
    counted.won = dart.won;
    counted.turnOver = counted.turnOver || dart.won;
    return counted;
}
