#pragma once

#include "engine/match_format.h"

// What a won leg completed.
enum class MatchStep { Leg, Set, Match };

// The score of a match in legs and sets, and who has the throw. Pure: the turn flow tells
// it of each won leg and asks who starts the next.
class MatchScore {
public:
    explicit MatchScore(const MatchFormat& format = MatchFormat());

    // A new match of the same format: no legs, no sets, player 1 to throw.
    void reset();
    // `player` (0 or 1) won the leg in play. Nothing changes once the match is over.
    MatchStep legWon(int player);

    const MatchFormat& format() const { return form; }
    // Legs won in the set in play (in the match when no sets are played).
    int legs(int player) const { return legCount[player & 1]; }
    int sets(int player) const { return setCount[player & 1]; }
    bool over() const { return winnerIndex >= 0; }
    // The match's winner, -1 while it runs.
    int winner() const { return winnerIndex; }
    // Who throws first in the leg in play: whoever threw second in a leg throws first in the
    // next, and each set starts with the player who did not start the set before.
    int firstThrower() const { return (setsPlayed + legsPlayedInSet) % 2; }

private:
    MatchFormat form;
    int legCount[2] = {0, 0};
    int setCount[2] = {0, 0};
    int legsPlayedInSet = 0;
    int setsPlayed = 0;
    int winnerIndex = -1;
};
