/*
 * Keeps one player's figures for a game as the darts come in. add counts a dart into the figures
 * at once and saves a copy from before it, takeBack restores the latest copy, and endTurn files
 * the turn's total and clears the turn. start must come first, as it sets the rules by which add
 * recognises a finish.
 */
#include "stats/stats_tally.h"

#include <algorithm>

#include "rules/x01.h"

void StatsTally::start(const X01Rules& gameRules, bool practiceGame)
{
    rules = gameRules;
    practice = practiceGame;
    figures = PlayerGameStats();
    turnPoints = 0;
    turnDarts = 0;
}

// With three darts a turn, a bust on dart 2 counts 4 - 2 = 2 darts.
void StatsTally::add(const DartEvent& dart)
{
    // The score stands still in practice.
    const int points =
        practice ? dart.landing.points : scoredPoints(dart.scoreBefore, dart.scoreAfter);
    // A bust ends the turn: the darts not thrown count as thrown for nothing.
    const int counted = dart.bust ? DARTS_PER_TURN + 1 - dart.dart : 1;
    if (turnDarts < DARTS_PER_TURN)
        beforeDart[turnDarts] = figures;
    figures.darts += counted;
    figures.points += points;
    ++turnDarts;
    turnPoints += points;
    if (figures.turns < 3) {
        figures.firstNineDarts += counted;
        figures.firstNinePoints += points;
    }
    if (!practice && oneDartFinish(dart.scoreBefore, rules)) {
        ++figures.checkoutDarts;
        if (dart.won)
            ++figures.checkoutHits;
        const int atDouble = finishingDouble(dart.scoreBefore, rules);
        if (atDouble > 0) {
            ++figures.doubleDarts[atDouble];
            if (dart.won)
                ++figures.doubleHits[atDouble];
        }
    }
    if (dart.won)
        figures.won = true;
}

void StatsTally::takeBack()
{
    if (turnDarts == 0 || turnDarts > DARTS_PER_TURN)
        return;
    --turnDarts;
    const PlayerGameStats& before = beforeDart[turnDarts];
    // turnPoints is not part of the copy, so it is corrected before the figures are overwritten:
    // 105 less a dart of 45 leaves 60.
    turnPoints -= figures.points - before.points;
    figures = before;
}

void StatsTally::endTurn()
{
    if (turnDarts == 0)
        return;
    ++figures.turns;
    figures.lastTurnTotal = turnPoints;
    figures.highestTurn = std::max(figures.highestTurn, turnPoints);
    // A turn goes into one band at most, so a 180 is not also among tonForties.
    if (turnPoints == 180)
        ++figures.oneEighties;
    else if (turnPoints >= 140)
        ++figures.tonForties;
    else if (turnPoints >= 100)
        ++figures.tons;
    turnPoints = 0;
    turnDarts = 0;
}
