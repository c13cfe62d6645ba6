// The settings as the game holds them: read from "darts.ini", changed only by what the menu
// applies, and written back at the end as they were last applied.
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game.h"
#include "menu/main_menu.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"

namespace {

struct SavedCase {
    const char* what;
    std::vector<int> keys;  // all typed before one tick
    bool quits;
    int maxPoints, doubleIn, doubleOut, difficulty;
};

TEST(GameSettings, DartsIniGetsTheChoicesLastAppliedWhenTheGameEnds)
{
    const SavedCase cases[] = {
        {"nothing chosen", {}, false, 301, 0, 0, 2},
        {"New game with 701, double out and difficulty 5",
         {KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER,
          KEY_ENTER, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_ENTER},
         false, 701, 0, 1, 4},
        {"a choice left by Resume",
         {KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER},
         false, 301, 0, 0, 2},
        {"New game with 501, then keys after it changing 701 and leaving by Resume",
         {KEY_DOWN, KEY_ENTER, KEY_UP, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_DOWN,
          KEY_DOWN, KEY_DOWN, KEY_ENTER},
         false, 501, 0, 0, 2},
        {"Exit applies double in", {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_UP, KEY_UP, KEY_UP, KEY_ENTER},
         true, 301, 1, 0, 2},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write("darts.ini", "[GAME]\nmaxPoints = 301\n");
        startHeadlessPlay();
        {
            Game game;
            GameSeam(game).readSettingsFile();
            ASSERT_TRUE(game.makeBackBuffer());
            ASSERT_FALSE(game.initScene().isError());
            game.begin();
            EXPECT_EQ(game.mainMenu().items[MainMenu::EntryGameType].text(), "Game type - 301");
            for (int key : c.keys)
                press(key);
            EXPECT_EQ(game.update(), c.quits);
            // The game plays by what was applied from the next dart on.
            EXPECT_EQ(game.currentSettings().maxPoints, c.maxPoints);
            EXPECT_EQ(game.turnView().rules.doubleOut, c.doubleOut != 0);
            EXPECT_EQ(game.currentSettings().difficulty, c.difficulty);
            // Only "New game" starts the players again, at the score it applied.
            EXPECT_EQ(game.player(0).score(), c.maxPoints);
            pendingKeys.clear();
        }
        Settings saved;
        saved.fps = 0;  // not the compiled-in value: the file must hold every key
        loadSettings("darts.ini", saved);
        Settings expected;
        expected.maxPoints = c.maxPoints;
        expected.doubleIn = c.doubleIn;
        expected.doubleOut = c.doubleOut;
        expected.difficulty = c.difficulty;
        for (int k = 0; k < SETTINGS_KEY_COUNT; ++k)
            EXPECT_EQ(SETTINGS_KEYS[k].field(saved), SETTINGS_KEYS[k].field(expected))
                << SETTINGS_KEYS[k].name;
    }
}

// A replay's or a test's settings are played by and never reach "darts.ini".
TEST(GameSettings, GivenSettingsAreNeitherReadFromNorWrittenToTheFile)
{
    TempWorkDir dir;
    dir.write("darts.ini", "[GAME]\nmaxPoints = 301\n");
    startHeadlessPlay();
    {
        Settings given;
        given.maxPoints = 901;
        Game game;
        game.useSettings(given);
        GameSeam(game).readSettingsFile();
        ASSERT_TRUE(game.makeBackBuffer());
        ASSERT_FALSE(game.initScene().isError());
        game.begin();
        EXPECT_EQ(game.currentSettings().maxPoints, 901);
        EXPECT_EQ(game.player(0).score(), 901);
        EXPECT_EQ(game.mainMenu().items[MainMenu::EntryGameType].text(), "Game type - 901");
        press(KEY_ENTER);
        EXPECT_FALSE(game.update());
        pendingKeys.clear();
    }
    EXPECT_EQ(dir.read("darts.ini"), "[GAME]\nmaxPoints = 301\n");
}

}  // namespace
