#pragma once

#include <memory>

#include "app/error_code.h"
#include "app/frame_presenter.h"
#include "app/options.h"
#include "board/board.h"
#include "board/player.h"
#include "hud/score_board.h"
#include "menu/main_menu.h"
#include "scene/dart.h"
#include "scene/pad.h"

struct BITMAP;

// The colour depth tried once more when the display refuses the configured one.
int secondTryDepth(int bpp);

// The one game: owns every resource and all turn state for the whole run.
class Game {
public:
    Game();
    // The plain two-player game unless the options switch something on.
    explicit Game(const Options& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Brings up the library, the window and the scene; the first failing step gives its code.
    ErrorCode init();
    // The start-up steps after the timer: fonts, random seed and every scene object.
    // Separate so that tests can build the scene on a headless library.
    ErrorCode initScene();

    void run();
    void flip();

    // One logic tick; true when the game is to end.
    bool update();
    void newGame();
    void resetDarts();
    // Shows the result, waits for a key and starts a new game.
    void gameOver();

    void draw();
    void drawHud();
    void drawDarts();
    void drawPointer();

    BITMAP* buffer = nullptr;
    BITMAP* holder = nullptr;
    std::unique_ptr<Board> board;
    std::unique_ptr<Pad> pad;
    std::unique_ptr<ScoreBoard> scoreBoard;
    std::unique_ptr<Player> players[2];
    Dart darts[3];
    int points = 0;
    int turnTotal = 0;
    int throwTicks = 0;
    int currentPlayer = 0;
    int nextPlayerTicks = -1;
    bool menuShown = true;
    MainMenu menu;
    // Only a game that read "darts.ini" may write it back: an early start-up failure
    // must leave the player's file as it was.
    bool settingsLoaded = false;
    Options options;
    // Copies each frame to the screen, only where it changed.
    FramePresenter presenter;

private:
    void drawGameOverOverlay();
};
