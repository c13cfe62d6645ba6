/*
 * Replays named darts through a Cricket game, which supplies the points and the win, and reports
 * each step to the observer.
 */
#include "support/played_cricket.h"

#include "rules/cricket.h"
#include "support/played_game.h"

int playCricket(const std::vector<std::vector<std::string>>& turns, MatchObserver& observer)
{
    Cricket game;
    observer.matchStarted(MatchFormat{});
    observer.gameStarted(X01Rules{});
    int turnOf[2] = {0, 0};
    for (size_t t = 0; t < turns.size(); ++t) {
        const int player = static_cast<int>(t % 2);
        ++turnOf[player];
        int dart = 0;
        for (const std::string& name : turns[t]) {
            DartEvent event;
            event.player = player;
            event.turn = turnOf[player];
            event.dart = ++dart;
            event.landing = landingOf(name);
            event.boardX = 0.01f * static_cast<float>(t) + 0.001f * static_cast<float>(dart);
            // Must be read before throwDart, which can change the points.
            event.scoreBefore = game.points(player);
            event.won = game.throwDart(player, event.landing).won;
            event.scoreAfter = game.points(player);
            observer.dartThrown(event);
            if (event.won) {
                observer.turnEnded(player);
                observer.gameWon(player);
                observer.matchWon(player);
                return player;
            }
        }
        // Ends the turn however few darts it had, unlike playGame, so even an empty turn is
        // counted and passes the throw on.
        observer.turnEnded(player);
    }
    return -1;
}
