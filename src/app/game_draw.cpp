#include <allegro.h>

#include "app/fonts.h"
#include "app/game.h"

namespace {

const char* const continueText = "press any key to continue...";

// Translucency in an 8-bit mode needs a colour map the game never sets up; there the
// panel is drawn opaque instead of crashing in the blender.
void drawPanel(BITMAP* target, BITMAP* panel, int left, int top)
{
    if (bitmap_color_depth(target) == 8) {
        blit(panel, target, 0, 0, left, top, panel->w, panel->h);
        return;
    }
    set_trans_blender(0, 0, 0, 128);
    draw_trans_sprite(target, panel, left, top);
}

}  // namespace

void Game::draw()
{
    clear_bitmap(buffer);
    board->draw(buffer);
    pad->draw(buffer);
    drawHud();
    if (holder)
        blit(holder, buffer, 0, 0, SCREEN_H, SCREEN_H - (SCREEN_W - SCREEN_H) / 2, holder->w,
             holder->h);
    drawDarts();
    if (menuShown)
        menu.draw(buffer);
    drawPointer();
}

void Game::drawHud()
{
    if (scoreBoard->complete()) {
        scoreBoard->drawState(buffer, currentPlayer, players[0]->score(), players[1]->score(), points,
                              turnTotal);
        return;
    }

    const int x0 = SCREEN_H + 12;
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    textprintf_ex(buffer, font, x0, 10, white, -1, "Player 1: %d", players[0]->score());
    textprintf_ex(buffer, font, x0, 20, white, -1, "Player 2: %d", players[1]->score());
    circlefill(buffer, x0 - 6, currentPlayer == 0 ? 14 : 24, 2, makecol(0, 255, 0));
    textprintf_ex(buffer, font, x0 + 12, 34, yellow, -1, "points = %d", points);
    textprintf_ex(buffer, font, x0 + 12, 48, yellow, -1, "total = %d", turnTotal);
    if (nextPlayerTicks > 0)
        textprintf_ex(buffer, font, x0 + 12, SCREEN_H - 30, white, -1, "Next player...");
}

void Game::drawDarts()
{
    for (Dart& dart : darts)
        dart.draw(buffer);
}

void Game::drawPointer()
{
    if (throwTicks != 0) {
        const int inHand = players[currentPlayer]->dartsLeft() - 1;
        if (inHand >= 0 && inHand < 3)
            darts[inHand].moveTo(mouse_x, mouse_y);
        return;
    }
    if (!menuShown && cursorSprite)
        draw_sprite(buffer, cursorSprite, mouse_x, mouse_y);
}

void Game::drawGameOverOverlay()
{
    const int tw = text_length(smallFont, continueText);
    const int hs = text_height(smallFont);
    const int hb = text_height(bigFont);
    const int panelW = tw + 30;
    const int panelH = 4 * hs + 20;
    const int left = (SCREEN_W - panelW) / 2;
    const int top = (SCREEN_H - panelH) / 2;

    // Without a panel the texts still tell who won.
    BITMAP* panel = create_bitmap(panelW, panelH);
    if (panel) {
        clear_to_color(panel, makecol(128, 128, 144));
        drawPanel(screen, panel, left, top);
        destroy_bitmap(panel);
    }

    const int cx = SCREEN_W / 2;
    textprintf_centre_ex(screen, bigFont, cx, top + 10, -1, -1, "Game Over!");
    textprintf_centre_ex(screen, bigFont, cx, top + 10 + hb, -1, -1, "Player %d is the winner!",
                         currentPlayer + 1);
    textprintf_centre_ex(screen, smallFont, cx, top + 10 + hb + 2 * hs, -1, -1, "%s", continueText);
}
