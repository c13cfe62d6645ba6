/*
 * Swaps Cricket in as the game's scoring for this object's lifetime, if the options choose it.
 */
#include "app/cricket_play.h"

#include "app/game.h"
#include "cricket/cricket_referee.h"
#include "cricket/marks_table_overlay.h"

CricketPlay::CricketPlay(Game& game, const Options& options) : game(game)
{
    if (options.game != GameKind::Cricket)
        return;
    rules = std::make_unique<CricketReferee>();
    // The table is built from the referee's game, so the referee must exist first.
    table = std::make_unique<MarksTableOverlay>(rules->cricket());
    game.setScoringGame(rules.get());
    game.addOverlay(table.get());
}

CricketPlay::~CricketPlay()
{
    if (!rules)
        return;
    game.removeOverlay(table.get());
    game.setScoringGame(nullptr);
}
