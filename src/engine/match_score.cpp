/*
 * Adds won legs up into sets and the match, and moves the counts from which firstThrower
 * alternates the throw.
 */
#include "engine/match_score.h"

MatchScore::MatchScore(const MatchFormat& format) : form(format) {}

void MatchScore::reset()
{
    *this = MatchScore(form);
}

MatchStep MatchScore::legWon(int player)
{
    if (over())
        return MatchStep::Match;
    const int p = player & 1;
    ++legsPlayedInSet;
    if (++legCount[p] < form.legs)
        return MatchStep::Leg;
    if (form.sets <= 0) {
        winnerIndex = p;
        return MatchStep::Match;
    }
    // The loser's legs go too: 3-2 becomes 0-0 for the next set.
    legCount[0] = legCount[1] = 0;
    legsPlayedInSet = 0;
    ++setsPlayed;
    if (++setCount[p] < form.sets)
        return MatchStep::Set;
    winnerIndex = p;
    return MatchStep::Match;
}
