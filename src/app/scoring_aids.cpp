/*
 * Builds each scoring aid the options switch on and registers it with the game as an observer, an
 * overlay or both. An aid that is off stays a null pointer, which is also what the accessors then
 * return. The hint and the history read the board's rims, so they also need the game's scene to be
 * made first.
 */
#include "app/scoring_aids.h"

#include <array>
#include <string>

#include "app/game.h"
#include "caller/caller.h"
#include "hints/checkout_hint_overlay.h"
#include "history/history_name.h"
#include "history/history_notice.h"
#include "history/history_recorder.h"
#include "history/history_session.h"
#include "stats/match_stats.h"
#include "stats/stats_overlay.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"
#include "text/shown_name.h"

namespace {

// The statistics' column heads: the names given, "Computer", or for a player left
// unnamed the short "P1" and "P2".
std::array<std::string, 2> columnNames(const Options& options)
{
    std::array<std::string, 2> names;
    for (int p = 0; p < 2; ++p) {
        // A given name equal to this default is treated as no name: "Player 2" becomes "P2".
        const std::string unnamed = "Player " + std::to_string(p + 1);
        const std::string& given = options.playerNames[p];
        // Tested before the name, so a computer opponent's column reads "Computer" even when a
        // name is set for player 2.
        if (p == 1 && options.computerLevel > 0)
            names[p] = "Computer";
        else if (given.empty() || given == unnamed)
            names[p] = "P" + std::to_string(p + 1);
        else
            names[p] = ShownName::forWindow(given, ShownName::MOST_CHARACTERS);
    }
    return names;
}

}  // namespace

ScoringAids::ScoringAids(Game& game, const Options& options, const std::string& historyFile,
                         std::FILE* messages)
    : game(game)
{
    if (options.hints && game.sceneMade()) {
        // Routes as a good player would weigh them: the top level's spread.
        advisor = std::make_unique<CheckoutAdvisor>(
            game.boardRims(), Covariance::circular(levelSigma(LEVEL_COUNT)), Point2{},
            Target::parse(options.preferredDouble).value_or(Target{}));
        hintOverlay = std::make_unique<CheckoutHintOverlay>(*advisor);
        game.addOverlay(hintOverlay.get());
    }
    if (options.stats) {
        matchStats = std::make_unique<MatchStats>(!options.practiceTarget.empty());
        statsShown = std::make_unique<StatsOverlay>(*matchStats, columnNames(options));
        game.addObserver(matchStats.get());
        game.addOverlay(statsShown.get());
    }
    if (options.caller) {
        // A solo game's score is no X01 score to require or to count down: its visits are
        // called as practice's are, by their points, and its end as a win.
        const bool practised = !options.practiceTarget.empty() || soloGame(options.game);
        // Cricket is tested first and so wins over a practice target; X01 is what remains when the
        // game is neither Cricket, solo nor practice.
        const CalledGame called = options.game == GameKind::Cricket ? CalledGame::Cricket
                                  : practised                       ? CalledGame::Practice
                                                                    : CalledGame::X01;
        voiceCaller = std::make_unique<Caller>(called);
        game.addObserver(voiceCaller.get());
    }
    if (options.history && game.sceneMade()) {
        HistorySession session;
        // The names go through historyName with the computer's level, separately from the
        // shortened column heads above, which are for display only.
        for (int p = 0; p < 2; ++p)
            session.names[p] = historyName(p, options.computerLevel, options.playerNames[p]);
        session.practice = !options.practiceTarget.empty();
        session.game = options.game;
        session.practiceTarget = options.practiceTarget;
        for (int i = 0; i < 6; ++i)
            session.rims[i] = game.boardRims()[i];
        // The session is filled in completely before the recorder is built from it, and the notice
        // comes after the recorder because it is built on it.
        history = std::make_unique<HistoryRecorder>(historyFile, session, messages);
        game.addObserver(history.get());
        historyNotice = std::make_unique<HistoryNotice>(*history);
        game.addOverlay(historyNotice.get());
    }
}

ScoringAids::~ScoringAids()
{
    // This body runs before the members are destroyed, so the game is told to drop each pointer
    // while its object still exists. The members then go in reverse order of declaration, which
    // destroys each overlay before the object it was built on: the hint before its advisor, the
    // statistics display before the statistics, the notice before the recorder.
    game.removeOverlay(hintOverlay.get());
    game.removeObserver(matchStats.get());
    game.removeOverlay(statsShown.get());
    game.removeObserver(voiceCaller.get());
    game.removeObserver(history.get());
    game.removeOverlay(historyNotice.get());
}
