/*
 * Gives the game a solo referee and the panel built on it when the options name a solo game;
 * otherwise `rules` stays null, which tells the destructor there is nothing to undo.
 */
#include "app/solo_play.h"

#include "app/game.h"
#include "solo/solo_panel_overlay.h"
#include "solo/solo_referee.h"

SoloPlay::SoloPlay(Game& game, const Options& options) : game(game)
{
    if (!soloGame(options.game))
        return;
    rules = std::make_unique<SoloReferee>(options.game);
    panel = std::make_unique<SoloPanelOverlay>(*rules);
    game.setScoringGame(rules.get());
    game.addOverlay(panel.get());
}

SoloPlay::~SoloPlay()
{
    if (!rules)
        return;
    game.removeOverlay(panel.get());
    game.setScoringGame(nullptr);
}
