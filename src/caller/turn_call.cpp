/*
 * Tallies a turn's darts and chooses the words called at its end, or the finish announced as a
 * turn starts. The tally gathers both X01 scores and face values, and turnCall picks the one that
 * suits the game.
 */
#include "caller/turn_call.h"

#include "strategy/checkout_table.h"

void TurnTally::add(const DartEvent& dart)
{
    if (darts == 0)
        scoreBefore = dart.scoreBefore;
    ++darts;
    scoreAfter = dart.scoreAfter;
    faceValue += dart.landing.points;
    bust = bust || dart.bust;
    won = won || dart.won;
}

CallWords turnCall(const TurnTally& turn, CalledGame game)
{
    CallWords call;
    if (turn.darts == 0)
        return call;
    // Tested before the Cricket return, since a win is the one thing called there.
    if (turn.won) {
        call.add(WORD_GAME_SHOT);
        return call;
    }
    if (game == CalledGame::Cricket)
        return call;
    const int total = game == CalledGame::Practice
                          ? turn.faceValue
                          : (turn.bust ? 0 : scoredPoints(turn.scoreBefore, turn.scoreAfter));
    if (total <= 0)
        call.add(WORD_NO_SCORE);
    else
        addNumber(call, total);
    return call;
}

CallWords requireCall(int score, const X01Rules& rules, CalledGame game)
{
    CallWords call;
    // The range is checked first, so the table is asked only about scores from 1 to MAX_SCORE.
    if (game != CalledGame::X01 || score < 1 || score > CheckoutTable::MAX_SCORE)
        return call;
    FinishRules finish;
    finish.doubleOut = rules.doubleOut;
    // The opening double matters only while the player has yet to start under double in.
    finish.startWithDouble = rules.doubleIn && !started(score, rules);
    if (!checkoutTable(finish).best(score, DARTS_PER_TURN))
        return call;
    call.add(WORD_YOU_REQUIRE);
    addNumber(call, score);
    return call;
}

void prepareRequireCalls()
{
    // A start under double in is at 301 or more, past every finish: only double out counts.
    for (bool doubleOut : {false, true}) {
        FinishRules finish;
        finish.doubleOut = doubleOut;
        (void)checkoutTable(finish);
    }
}
