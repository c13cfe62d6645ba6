#include <allegro.h>

#include "app/game.h"
#include "hud/sound.h"
#include "settings/settings.h"

bool Game::update()
{
    if (menuShown) {
        menu.update();
        // Every waiting key goes to the menu, also after one of them has closed it.
        while (keypressed()) {
            const int scancode = readkey() >> 8;
            menu.handleKey(scancode);
            if (menu.closed) {
                if (menu.selected == MainMenu::EntryNewGame)
                    newGame();
                menu.resetSelection();
                menuShown = false;
            }
            if (menu.quit)
                return true;
        }
        return false;
    }

    if (mouse_b != 0 && pad->inHolderArea() && nextPlayerTicks == -1)
        throwTicks = settings.fps / (settings.difficulty + 4);

    if (throwTicks != 0) {
        --throwTicks;
        int boardX = 0;
        int boardY = 0;
        const bool released = pad->aim(boardX, boardY);
        if (released || throwTicks == 0) {
            throwTicks = 0;
            int multiplier = 1;
            points = board->hit(boardX, boardY, multiplier);
            Player& player = *players[currentPlayer];
            player.useDart();
            player.applyThrow(points, multiplier);
            if (player.score() != settings.maxPoints)
                turnTotal += points;
            if (player.score() == 0) {
                playSample(SND_WIN, 1000);
                gameOver();
                return false;
            }
            if (player.dartsLeft() == 0)
                nextPlayerTicks = 2 * settings.fps;
        }
    }

    if (nextPlayerTicks > 0) {
        --nextPlayerTicks;
    } else if (nextPlayerTicks == 0) {
        resetDarts();
        board->repaint();
        nextPlayerTicks = -1;
        points = 0;
        turnTotal = 0;
        currentPlayer = (currentPlayer + 1) % 2;
        players[currentPlayer]->startTurn();
    }

    if (key[KEY_ESC])
        menuShown = true;
    return false;
}

void Game::newGame()
{
    players[0]->reset();
    players[1]->reset();
    resetDarts();
    board->repaint();
    currentPlayer = 0;
    points = 0;
    turnTotal = 0;
    throwTicks = 0;
    nextPlayerTicks = -1;
    players[0]->startTurn();
}

void Game::resetDarts()
{
    for (Dart& dart : darts)
        dart.reset();
}

void Game::gameOver()
{
    draw();
    flip();
    drawGameOverOverlay();
    readkey();
    newGame();
    menuShown = false;
}
