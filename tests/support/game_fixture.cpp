/*
 * Runs the whole game without a window. SetUp starts the headless library, builds the scene and
 * only then begins the game; after that, press and pointer set up the input before tickGame runs
 * the updates.
 */
#include "support/game_fixture.h"

#include <allegro.h>

#include "settings/settings.h"
#include "support/scripted_keys.h"

void pointer(int x, int y, int buttons)
{
    mouse_x = x;
    mouse_y = y;
    mouse_b = buttons;
}

void press(int scancode)
{
    pendingKeys.push_back(scancode << 8);
}

void startHeadlessPlay()
{
    startHeadless(640, 480, 32);
    installScriptedKeys();
    pendingKeys.clear();
    key[KEY_ESC] = 0;
    pointer(0, 0, 0);
}

void buildHeadlessGame(Game& game)
{
    Settings read;
    loadSettings("darts.ini", read);
    buildHeadlessGame(game, read);
}

void buildHeadlessGame(Game& game, const Settings& given)
{
    game.useSettings(given);
    ASSERT_TRUE(game.makeBackBuffer());
    ASSERT_FALSE(game.initScene().isError());
}

void tickGame(Game& game, int count)
{
    for (int i = 0; i < count; ++i)
        ASSERT_FALSE(game.update());
}

void GameFixture::SetUp()
{
    startHeadlessPlay();
    // A fatal assertion in a helper returns only from that helper, so SetUp has to check for one
    // before it goes on.
    ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
    game.begin();
}

void GameFixture::TearDown()
{
    key[KEY_ESC] = 0;
    pendingKeys.clear();
}

void GameFixture::startNewGame()
{
    press(KEY_ENTER);
    tick();
    ASSERT_FALSE(game.turnView().phase == Phase::Menu);
}
