/*
 * Throws a list of beds at a freshly reset solo game and turns each result into observer events,
 * with everything credited to player index 0.
 */
#include "support/played_solo.h"

#include "rules/solo_game.h"
#include "support/beds.h"

bool playSolo(SoloGame& game, const std::string& darts, MatchObserver& observer)
{
    game.reset();
    observer.matchStarted(MatchFormat{});
    observer.gameStarted(X01Rules{});
    int turn = 1;
    int dart = 0;
    for (const Landing& landing : beds(darts)) {
        DartEvent event;
        event.player = 0;
        event.turn = turn;
        event.dart = ++dart;
        event.landing = landing;
        event.boardX = 0.01f * static_cast<float>(turn) + 0.001f * static_cast<float>(dart);
        const SoloDart thrown = game.throwDart(landing);
        event.scoreBefore = thrown.scoreBefore;
        event.scoreAfter = thrown.scoreAfter;
        event.bust = thrown.bust;
        // Any end of the game counts as won here, whatever its result says.
        event.won = thrown.ended;
        observer.dartThrown(event);
        if (thrown.ended) {
            observer.soloGameEnded(game.result());
            observer.turnEnded(0);
            observer.gameWon(0);
            observer.matchWon(0);
            return true;
        }
        // The rules may end a visit early; otherwise the third dart does. A dart that ends the
        // game has returned above, so its turn is not ended twice.
        if (thrown.turnOver || dart == 3) {
            observer.turnEnded(0);
            ++turn;
            dart = 0;
        }
    }
    // A visit left unfinished is no whole turn: the turn flow never ends it.
    return false;
}
