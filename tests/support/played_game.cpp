/*
 * Plays X01 turns from dart names by the real rules and records each dart. landingOf turns a name
 * into a scored landing, which playGame hands to throwDart with that player's own state. The
 * outcome decides when the turn stops and whether the game is won, and the observer, if given,
 * hears of it as it happens.
 */
#include "support/played_game.h"

#include <cstdlib>

Landing landingOf(const std::string& name)
{
    Landing l;
    if (name == "B") {
        l.ring = Ring::Bull;
        l.points = 50;
    } else if (name == "O") {
        l.ring = Ring::OuterBull;
        l.points = 25;
    } else if (name != "M") {
        // Skips the ring letter to read the sector: "T20" gives sector 20, multiplier 3 and 60
        // points.
        l.sector = std::atoi(name.c_str() + 1);
        l.multiplier = name[0] == 'T' ? 3 : name[0] == 'D' ? 2 : 1;
        l.ring = name[0] == 'T' ? Ring::Triple : name[0] == 'D' ? Ring::Double : Ring::Single;
        l.points = l.sector * l.multiplier;
    }
    return l;
}

PlayedGame playGame(const X01Rules& rules, const std::vector<std::vector<std::string>>& turns,
                    MatchObserver* observer)
{
    PlayedGame game;
    game.rules = rules;
    if (observer)
        observer->gameStarted(rules);
    X01State states[2];
    states[0].remaining = states[1].remaining = rules.maxPoints;
    int turnNumbers[2] = {0, 0};
    for (size_t t = 0; t < turns.size() && game.winner < 0; ++t) {
        const int player = static_cast<int>(t % 2);
        X01State& state = states[player];
        startTurn(state);
        ++turnNumbers[player];
        bool ended = false;
        for (size_t d = 0; d < turns[t].size() && !ended; ++d) {
            DartEvent event;
            event.player = player;
            event.turn = turnNumbers[player];
            const int n = static_cast<int>(game.darts.size());
            // 97 and 89 share no factor, so a pair of coordinates comes back only after 97 * 89 =
            // 8633 darts.
            event.boardX = 0.01f * static_cast<float>(n % 97);
            event.boardY = 0.5f - 0.005f * static_cast<float>(n % 89);
            event.landing = landingOf(turns[t][d]);
            const DartOutcome outcome =
                throwDart(state, rules, event.landing.points, event.landing.multiplier);
            event.take(outcome);
            game.darts.push_back(event);
            if (observer)
                observer->dartThrown(event);
            ended = outcome.turnOver;
            if (event.won)
                game.winner = player;
        }
        // When the names run out before the rules end the turn, nothing is reported, yet the next
        // turn still goes to the other player.
        if (ended && observer)
            observer->turnEnded(player);
    }
    if (game.winner >= 0 && observer)
        observer->gameWon(game.winner);
    return game;
}
