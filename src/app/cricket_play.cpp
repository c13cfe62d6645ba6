#include "app/cricket_play.h"

#include "app/game.h"
#include "cricket/cricket_referee.h"
#include "cricket/marks_table_overlay.h"

CricketPlay::CricketPlay(Game& game, const Options& options) : game(game)
{
    if (options.game != GameKind::Cricket)
        return;
    rules = std::make_unique<CricketReferee>();
    // Room under the table for the match score: the sets' line and the legs'.
    const int matchLines = options.match.isMatch() ? (options.match.sets > 0 ? 2 : 1) : 0;
    // Room above it for the computer's label, which wraps to three lines at most.
    const int labelLines = options.computerLevel > 0 ? 3 : 0;
    table = std::make_unique<MarksTableOverlay>(rules->cricket(), labelLines, matchLines);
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
