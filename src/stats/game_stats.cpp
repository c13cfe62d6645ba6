/*
 * Replays one player's stored darts through a fresh tally, closing a turn whenever the turn number
 * changes and once more after the last dart.
 */
#include "stats/game_stats.h"

#include "stats/stats_tally.h"

PlayerGameStats gameStats(const X01Rules& rules, const std::vector<DartEvent>& darts, int player)
{
    StatsTally tally;
    tally.start(rules);
    int turn = -1;
    for (const DartEvent& dart : darts) {
        if (dart.player != player)
            continue;
        if (dart.turn != turn)
            tally.endTurn();
        turn = dart.turn;
        tally.add(dart);
    }
    tally.endTurn();
    return tally.stats();
}
