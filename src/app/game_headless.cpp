/*
 * Plays without pacing: after initHeadless has made a buffer of the screen's size, runHeadless
 * calls update back to back until it returns true.
 */
#include <allegro.h>

#include "app/game.h"
#include "app/match_session.h"

ErrorCode Game::initHeadless()
{
    buffer.reset(create_bitmap(SCREEN_W, SCREEN_H));
    if (!buffer)
        return ERR_MEMORY;
    return initScene();
}

void Game::runHeadless()
{
    begin();
    while (!update()) {
    }
}
