#pragma once

#include "app/game.h"
#include "support/engine_seam.h"

// What a test sets up inside a game that no play reaches at once: a position (a player's
// score, the thrower, the turn's figures, the throw window or the pause) and the scene's
// pictures and places, which the frame tests and benchmarks take away, move or drive.
// Reading goes through the game's own view and accessors.
class GameSeam {
public:
    explicit GameSeam(Game& game) : game(game) {}

    Player& player(int i) { return game.players[i & 1]; }
    void setCurrentPlayer(int player) { EngineSeam(game.engine).setCurrentPlayer(player); }
    void setPoints(int points) { EngineSeam(game.engine).setPoints(points); }
    void setTurnTotal(int total) { EngineSeam(game.engine).setTurnTotal(total); }
    TurnFlow& turn() { return EngineSeam(game.engine).turn(); }

    Board& board() { return *game.board; }
    Pad& pad() { return *game.pad; }
    Dart& dart(int i) { return game.darts[i]; }
    MainMenu& menu() { return game.menu; }
    BitmapPtr& holder() { return game.holder; }
    BitmapPtr& buffer() { return game.buffer; }
    const ScoreBoard& scoreBoard() const { return *game.scoreBoard; }
    FramePresenter& presenter() { return game.presenter; }
    // What init does before the window opens: "darts.ini" read, so that the end writes it.
    void readSettingsFile() { game.readSettingsFile(); }

private:
    Game& game;
};
