#pragma once

#include <gtest/gtest.h>

#include "app/game.h"
#include "support/headless.h"

// The mouse as the library reports it.
void pointer(int x, int y, int buttons);

// Types a key, as readkey gives it, for the game to read.
void press(int scancode);

// Starts the library headless at 640 x 480 with the keys scripted and none typed, Esc up
// and the mouse at rest in the top left corner.
void startHeadlessPlay();

// Gives the game its buffer and builds its scene, with the settings read from "darts.ini"
// in the working directory, as a start-up reads them, or with `given`; a fatal failure when
// the scene fails.
void buildHeadlessGame(Game& game);
void buildHeadlessGame(Game& game, const Settings& given);

// The game's settings with `change` made to them, applied as the menu applies its choices.
template <class Change>
void changeSettings(Game& game, Change change)
{
    Settings next = game.currentSettings();
    change(next);
    game.applySettings(next);
}

// Runs the game's ticks; a fatal failure when one asks to quit.
void tickGame(Game& game, int count);

// A headless game, in its menu, played through Game::update in an empty working directory,
// with player 1 holding the darts.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void tick(int count = 1) { tickGame(game, count); }

    // "New game" from the menu.
    void startNewGame();

    TempWorkDir dir;
    Game game;
};
