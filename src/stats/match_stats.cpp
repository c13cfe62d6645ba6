#include "stats/match_stats.h"

void MatchStats::matchStarted(const MatchFormat& format)
{
    (void)format;
    // A game left unfinished belongs to the match it was played in.
    closeGame();
    for (PlayerGameStats& total : matchTotals)
        total = PlayerGameStats();
}

void MatchStats::gameStarted(const X01Rules& rules)
{
    closeGame();
    for (StatsTally& tally : tallies)
        tally.start(rules, practice);
}

void MatchStats::dartThrown(const DartEvent& dart)
{
    if (dart.player < 0 || dart.player > 1)
        return;
    tallies[dart.player].add(dart);
    open = true;
}

void MatchStats::dartTakenBack(int player)
{
    if (player >= 0 && player <= 1)
        tallies[player].takeBack();
}

void MatchStats::turnEnded(int player)
{
    if (player >= 0 && player <= 1)
        tallies[player].endTurn();
}

void MatchStats::gameWon(int player)
{
    // The winning dart ends its turn even when the turn flow tells of the win first.
    turnEnded(player);
    closeGame();
}

void MatchStats::closeGame()
{
    if (!open)
        return;
    for (int p = 0; p < 2; ++p) {
        tallies[p].endTurn();
        // A player who never threw in it did not play this game.
        if (tallies[p].stats().darts > 0) {
            records[p].add(tallies[p].stats());
            addGame(matchTotals[p], tallies[p].stats());
        }
    }
    open = false;
}
