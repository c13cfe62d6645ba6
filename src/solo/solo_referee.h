#pragma once

#include <memory>

#include "engine/scoring_game.h"
#include "rules/game_kind.h"
#include "rules/solo_game.h"

// A game played alone through the turn flow: each dart goes to the game's rules, the score
// display shows the game's score (see SoloGame::score) for player 1, and the game's end is
// the turn flow's win, with the game's result.
class SoloReferee : public ScoringGame {
public:
    // `kind` is one of the solo games (soloGame(kind)).
    explicit SoloReferee(GameKind kind);

    void startGame() override;
    DartOutcome throwDart(int player, const Landing& landing, DartOutcome counted) override;
    int score(int player) const override;
    bool takeBack(int player) override;
    long revision() const override { return game->revision(); }
    bool solo() const override { return true; }
    // The title, "Round the Clock" for the score display's narrow band.
    const char* displayName() const override;
    int result() const override { return game->result(); }
    const char* resultLine() const override { return line; }

    GameKind kind() const { return played; }
    const SoloGame& rules() const { return *game; }
    // The game's name as the panel and the result show it: "Around the Clock".
    static const char* title(GameKind kind);

private:
    GameKind played;
    std::unique_ptr<SoloGame> game;
    // The game before each dart of the visit in play, made once, for taking darts back.
    std::unique_ptr<SoloGame> beforeDart[3];
    int visitDarts = 0;
    char line[48] = {};
};
