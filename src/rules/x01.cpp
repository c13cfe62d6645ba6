/*
 * Applies darts to one player's X01 state and finds finishes by trying darts on scratch states.
 * startTurn hands out the darts; throwDart uses one up and lets applyDart change the score or
 * restore it on a bust. A dartCount of 0 means the turn is over, whether the darts ran out or a
 * bust cleared it.
 */
#include "rules/x01.h"

#include <initializer_list>

bool started(int remaining, const X01Rules& rules)
{
    return !rules.doubleIn || remaining != rules.maxPoints;
}

bool applyDart(X01State& state, const X01Rules& rules, int points, int multiplier)
{
    if (state.remaining - points < 0) {
        state.dartCount = 0;
        // On the turn's first dart nothing has been counted yet, so there is nothing to undo.
        if (state.turnStart != -1) {
            // From 50, a single 20 leaves 30; a treble 20 then overshoots, and the score returns
            // to 50.
            state.remaining = state.turnStart;
            state.turnStart = -1;
        }
        return true;
    }

    // Saved before the subtraction, so that a bust on this or a later dart can return to it.
    if (state.turnStart == -1)
        state.turnStart = state.remaining;

    // Until the opening double, other darts are used up but take nothing off.
    const bool waitingForDouble = !started(state.remaining, rules) && multiplier != 2;
    if (!waitingForDouble)
        state.remaining -= points;

    bool bust = false;
    // Nothing can finish from 1, and zero counts only when reached with a double.
    if (rules.doubleOut && ((state.remaining == 0 && multiplier != 2) || state.remaining == 1)) {
        bust = true;
        state.remaining = state.turnStart;
        state.dartCount = 0;
    }

    // Cleared at the turn's end so that the next turn's first dart saves its own start.
    if (state.dartCount == 0)
        state.turnStart = -1;
    return bust;
}

namespace {

// Calls `each(points, multiplier, sector)` for every distinct dart of the board that brings
// `score` to exactly zero by applyDart; the bulls count multiplier 1, as the board gives them.
template <typename Each>
void forEachFinish(int score, const X01Rules& rules, Each each)
{
    auto finishes = [&](int points, int multiplier) {
        X01State state{0, score, -1};
        return !applyDart(state, rules, points, multiplier) && state.remaining == 0;
    };
    // With multiplier 1, neither bull can finish under double out.
    for (int bull : {25, 50})
        if (finishes(bull, 1))
            each(bull, 1, 0);
    for (int multiplier = 1; multiplier <= 3; ++multiplier)
        for (int sector = 1; sector <= 20; ++sector)
            if (finishes(sector * multiplier, multiplier))
                each(sector * multiplier, multiplier, sector);
}

}  // namespace

bool oneDartFinish(int score, const X01Rules& rules)
{
    bool any = false;
    forEachFinish(score, rules, [&](int, int, int) { any = true; });
    return any;
}

int finishingDouble(int score, const X01Rules& rules)
{
    int onlyDouble = 0;
    bool other = false;
    forEachFinish(score, rules, [&](int, int multiplier, int sector) {
        if (multiplier == 2)
            onlyDouble = sector;
        else
            other = true;
    });
    // Without double out, 40 gives 20 because only D20 fits, while 20 gives 0 because a single 20
    // finishes as well as D10.
    return other ? 0 : onlyDouble;
}

int displayedPoints(int points, int scoreAfter, const X01Rules& rules)
{
    return scoreAfter != rules.maxPoints ? points : 0;
}

int scoredPoints(int scoreBefore, int scoreAfter)
{
    return scoreBefore - scoreAfter;
}

void startTurn(X01State& state)
{
    state.dartCount = DARTS_PER_TURN;
}

DartOutcome throwDart(X01State& state, const X01Rules& rules, int points, int multiplier)
{
    DartOutcome outcome;
    // Read before the count drops: 3 darts left gives 1, 1 left gives 3.
    outcome.dart = DARTS_PER_TURN + 1 - state.dartCount;
    outcome.scoreBefore = state.remaining;
    // Lowered before applyDart, which takes 0 as the turn's end and sets 0 itself on a bust.
    --state.dartCount;
    outcome.bust = applyDart(state, rules, points, multiplier);
    outcome.scoreAfter = state.remaining;
    outcome.won = state.remaining == 0;
    outcome.turnOver = outcome.won || state.dartCount == 0;
    return outcome;
}

DartOutcome throwUnscoredDart(X01State& state)
{
    DartOutcome outcome;
    outcome.dart = DARTS_PER_TURN + 1 - state.dartCount;
    outcome.scoreBefore = outcome.scoreAfter = state.remaining;
    --state.dartCount;
    outcome.turnOver = state.dartCount == 0;
    return outcome;
}

std::string rulesText(const X01Rules& rules)
{
    std::string text = "X01 " + std::to_string(rules.maxPoints);
    if (rules.doubleIn && rules.doubleOut)
        text += " double in/out";
    else if (rules.doubleIn)
        text += " double in";
    else if (rules.doubleOut)
        text += " double out";
    return text;
}
