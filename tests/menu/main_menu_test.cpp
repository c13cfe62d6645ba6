/*
 * Drives MainMenu by keys and checks its layout, its commands and the pixels it draws. build()
 * turns stored settings into the option each line shows, handleKey() moves the selection, steps
 * options or closes the menu, and command() turns the chosen action line into a request with a
 * settings copy to apply. resetSelection() then readies the menu for the next round without
 * undoing changed options. The fixtures swap the global fonts for block fonts of known size, so
 * places and drawn areas can be worked out by hand.
 */
#include "menu/main_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "block_font.h"
#include "loading/fonts.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "support/headless.h"

namespace {

// Gives each test a 640 x 480 screen in 32-bit colour and fonts whose glyphs are solid blocks. The
// layout is derived from the global small font, so the fonts have to be in place before a test
// calls build().
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        savedSmall = smallFont;
        savedBig = bigFont;
        // A small font 16 pixels high with "A" 12 wide: lines 14 apart on a 180 x 114 panel.
        smallFont = small = makeBlockFont(12, 16);
        bigFont = big = makeBlockFont(20, 24);
        ASSERT_EQ(text_height(smallFont), 16);
        ASSERT_EQ(text_length(smallFont, "A"), 12);
    }
    void TearDown() override
    {
        // The globals get their old fonts back before the test's own are destroyed, so they are
        // not left pointing at freed fonts.
        smallFont = savedSmall;
        bigFont = savedBig;
        destroy_font(small);
        destroy_font(big);
        // Some tests switch to 800 x 600 or to 8-bit colour; this puts the usual mode back for
        // whatever runs next.
        startHeadless(640, 480, 32);
    }

    // Moves to the line and presses Enter there, as the player would.
    static void activate(MainMenu& menu, int line)
    {
        // Down wraps from the last line to the first, so every line can be reached from any other,
        // and passing over a line leaves its option alone. A number outside 0 to 6 would loop for
        // ever.
        while (menu.selected != line)
            menu.handleKey(KEY_DOWN);
        menu.handleKey(KEY_ENTER);
    }

    FONT* savedSmall = nullptr;
    FONT* savedBig = nullptr;
    FONT* small = nullptr;
    FONT* big = nullptr;
    // What the game plays by when the menu is built and gives its keys.
    Settings settings;
};

// With glyphs of 12 x 16 the panel is 15 * 12 = 180 wide and 7 * 14 + 16 = 114 high. Centred, it
// starts at (640 - 180) / 2 = 230 and (480 - 114) / 2 = 183, and the first line sits 8 below its
// top, at 191.
TEST_F(MainMenuTest, BuildCentresAPanelAndSevenLinesFourteenApartOnTheScreen)
{
    MainMenu menu;
    menu.build(settings);
    EXPECT_EQ(menu.width, 180);
    EXPECT_EQ(menu.height, 114);
    EXPECT_EQ(menu.left, 230);
    EXPECT_EQ(menu.top, 183);
    ASSERT_EQ(menu.items.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(menu.items[k].homeX, 320.0f);
        EXPECT_EQ(menu.items[k].x, 320.0f);
        EXPECT_EQ(menu.items[k].homeY, static_cast<float>(191 + 14 * k));
        EXPECT_EQ(menu.items[k].y, menu.items[k].homeY);
        EXPECT_EQ(menu.items[k].highlighted, k == MainMenu::EntryNewGame);
    }
    EXPECT_EQ(menu.selected, 0);
    EXPECT_FALSE(menu.closed);
    EXPECT_FALSE(menu.quit);

    ASSERT_NE(menu.panel, nullptr);
    EXPECT_EQ(menu.panel->w, 180);
    EXPECT_EQ(menu.panel->h, 114);
    EXPECT_EQ(colourAt(menu.panel.get(), 0, 0), (Rgb{128, 128, 144}));
    EXPECT_EQ(colourAt(menu.panel.get(), 179, 113), (Rgb{128, 128, 144}));
}

TEST_F(MainMenuTest, LayoutFollowsScreenAndFont)
{
    startHeadless(800, 600, 32);
    FONT* other = makeBlockFont(8, 10);
    smallFont = other;
    MainMenu menu;
    menu.build(settings);
    // width 15 * 8, step 10 - 2, height 7 * 8 + 16.
    EXPECT_EQ(menu.width, 120);
    EXPECT_EQ(menu.height, 72);
    EXPECT_EQ(menu.left, 340);
    EXPECT_EQ(menu.top, 264);
    EXPECT_EQ(menu.items[0].homeX, 400.0f);
    EXPECT_EQ(menu.items[6].homeY, static_cast<float>(264 + 8 + 6 * 8));
    // TearDown() destroys the fixture's fonts but not this one, so the test frees it itself, after
    // the global has stopped pointing at it.
    smallFont = small;
    destroy_font(other);
}

// The number of options is 0 for the action lines, which have nothing to step through.
struct LineCase {
    const char* label;
    bool action;
    int options;
};

TEST_F(MainMenuTest, SevenLinesInTheirOrder)
{
    const LineCase lines[] = {
        {"New game", true, 0},    {"Game type", false, 4},  {"Double in", false, 2},
        {"Double out", false, 2}, {"Difficulty", false, 5}, {"Resume", true, 0},
        {"Exit", true, 0},
    };
    MainMenu menu;
    menu.build(settings);
    ASSERT_EQ(menu.items.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(menu.items[k].label, lines[k].label);
        EXPECT_EQ(menu.items[k].actionEntry, lines[k].action) << lines[k].label;
        EXPECT_EQ(menu.items[k].options.size(), static_cast<size_t>(lines[k].options))
            << lines[k].label;
    }
    EXPECT_EQ(menu.items[MainMenu::EntryNewGame].label, "New game");
    EXPECT_EQ(menu.items[MainMenu::EntryGameType].label, "Game type");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleIn].label, "Double in");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleOut].label, "Double out");
    EXPECT_EQ(menu.items[MainMenu::EntryDifficulty].label, "Difficulty");
    EXPECT_EQ(menu.items[MainMenu::EntryResume].label, "Resume");
    EXPECT_EQ(menu.items[MainMenu::EntryExit].label, "Exit");
}

// Building takes values from rand() in a fixed order: line by line, the horizontal bound before
// the vertical one. Seeding twice with the same number lets the test read the 14 values first and
// then have build() draw the very same ones. One more or one fewer call to rand() in between would
// shift every later bound.
TEST_F(MainMenuTest, EachLineDrawsItsTwoBoundsInLineOrder)
{
    const unsigned seed = 99;
    std::srand(seed);
    int values[14];
    for (int& v : values)
        v = std::rand();
    std::srand(seed);
    MainMenu menu;
    menu.build(settings);
    for (int k = 0; k < 7; ++k) {
        // The bound is 20 / fps plus up to 99 hundredths of 100 / fps half over, here at 50 ticks
        // a second: a remainder of 0 gives 0.4, one of 99 gives 0.4 + 99 / 200 = 0.895.
        const float expectX =
            static_cast<float>(20.0 / 50 + (values[2 * k] % 100) / (10000.0 / 50));
        const float expectY =
            static_cast<float>(20.0 / 50 + (values[2 * k + 1] % 100) / (10000.0 / 50));
        EXPECT_EQ(menu.items[k].limitX, expectX) << k;
        EXPECT_EQ(menu.items[k].limitY, expectY) << k;
    }
}

// The lines drift by the rate they were built with, and by a new one from the next step.
TEST_F(MainMenuTest, LinesDriftByTheFollowedTickRate)
{
    settings.fps = 40;
    MainMenu menu;
    menu.build(settings);
    menu.update();
    for (const MenuItem& line : menu.items)
        EXPECT_FLOAT_EQ(line.velX, 12.0f / 40) << line.label;
    // The first step gave 12 / 40 = 0.3 and the next adds 12 / 25 = 0.48, making 0.78. That may
    // already reach a line's random bound, but a turn only changes the direction of later steps,
    // so two steps are exact for any seed while a third would not be.
    menu.followTickRate(25);
    menu.update();
    for (const MenuItem& line : menu.items)
        EXPECT_FLOAT_EQ(line.velX, 12.0f / 40 + 12.0f / 25) << line.label;
}

// The stored difficulty counts from 0 and its line from 1, so the default 2 reads as "3".
TEST_F(MainMenuTest, DefaultSettingsShowTheirOptions)
{
    MainMenu menu;
    menu.build(settings);
    EXPECT_EQ(menu.items[MainMenu::EntryNewGame].text(), "New game");
    EXPECT_EQ(menu.items[MainMenu::EntryGameType].text(), "Game type - 501");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleIn].text(), "Double in - no");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleOut].text(), "Double out - no");
    EXPECT_EQ(menu.items[MainMenu::EntryDifficulty].text(), "Difficulty - 3");
    EXPECT_EQ(menu.items[MainMenu::EntryResume].text(), "Resume");
    EXPECT_EQ(menu.items[MainMenu::EntryExit].text(), "Exit");
}

// A stored setting, what its line shows, and what "New game" writes back untouched.
struct StoredCase {
    // A pointer to the member under test, so one table and one loop can serve settings of
    // different names; the other fields keep their defaults.
    int Settings::*field;
    int stored;
    int line;
    const char* shown;
    int applied;
};

// Values that match no option still have to show one. An unknown number of points such as 401
// falls back to 301, a double setting other than 1 reads as "no", and the difficulty is clamped to
// 0 to 4, so 7 becomes 4 and -1 becomes 0. "New game" hands back the value shown, not the one
// stored.
TEST_F(MainMenuTest, StoredSettingsPickTheShownOptionAndApplyBackInRange)
{
    const StoredCase cases[] = {
        {&Settings::maxPoints, 301, MainMenu::EntryGameType, "Game type - 301", 301},
        {&Settings::maxPoints, 501, MainMenu::EntryGameType, "Game type - 501", 501},
        {&Settings::maxPoints, 701, MainMenu::EntryGameType, "Game type - 701", 701},
        {&Settings::maxPoints, 901, MainMenu::EntryGameType, "Game type - 901", 901},
        {&Settings::maxPoints, 401, MainMenu::EntryGameType, "Game type - 301", 301},
        {&Settings::maxPoints, 0, MainMenu::EntryGameType, "Game type - 301", 301},
        {&Settings::doubleIn, 1, MainMenu::EntryDoubleIn, "Double in - yes", 1},
        {&Settings::doubleIn, 0, MainMenu::EntryDoubleIn, "Double in - no", 0},
        {&Settings::doubleIn, 2, MainMenu::EntryDoubleIn, "Double in - no", 0},
        {&Settings::doubleIn, -1, MainMenu::EntryDoubleIn, "Double in - no", 0},
        {&Settings::doubleOut, 1, MainMenu::EntryDoubleOut, "Double out - yes", 1},
        {&Settings::doubleOut, 5, MainMenu::EntryDoubleOut, "Double out - no", 0},
        {&Settings::difficulty, 0, MainMenu::EntryDifficulty, "Difficulty - 1", 0},
        {&Settings::difficulty, 4, MainMenu::EntryDifficulty, "Difficulty - 5", 4},
        {&Settings::difficulty, 7, MainMenu::EntryDifficulty, "Difficulty - 5", 4},
        {&Settings::difficulty, -1, MainMenu::EntryDifficulty, "Difficulty - 1", 0},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " from " << c.stored);
        Settings stored;
        stored.*c.field = c.stored;
        MainMenu menu;
        menu.build(stored);
        EXPECT_EQ(menu.items[c.line].text(), c.shown);

        menu.handleKey(KEY_ENTER);  // "New game"

        EXPECT_TRUE(menu.closed);
        EXPECT_EQ(menu.selected, MainMenu::EntryNewGame);
        const MenuCommand command = menu.command(stored);
        EXPECT_EQ(command.kind, MenuCommand::Kind::NewGame);
        EXPECT_EQ(command.settings.*c.field, c.applied);
        EXPECT_EQ(stored.*c.field, c.stored) << "the value given stays as it was";
        EXPECT_FALSE(menu.quit);
    }
}

TEST_F(MainMenuTest, NewGameAppliesEveryChangedOption)
{
    MainMenu menu;
    menu.build(settings);
    activate(menu, MainMenu::EntryGameType);    // 501 -> 701
    activate(menu, MainMenu::EntryGameType);    // 701 -> 901
    activate(menu, MainMenu::EntryDoubleIn);    // no -> yes
    activate(menu, MainMenu::EntryDoubleOut);   // no -> yes
    activate(menu, MainMenu::EntryDifficulty);  // "3" -> "4"
    EXPECT_FALSE(menu.closed);
    // Nothing is asked of the game before an action line.
    const MenuCommand open = menu.command(settings);
    // The lines already show 901, "yes", "yes" and "4", yet the settings come back as given:
    // changed options stay within the menu until an action line applies them.
    EXPECT_EQ(open.kind, MenuCommand::Kind::None);
    EXPECT_EQ(open.settings.maxPoints, 501);
    EXPECT_EQ(open.settings.doubleIn, 0);
    EXPECT_EQ(open.settings.doubleOut, 0);
    EXPECT_EQ(open.settings.difficulty, 2);

    activate(menu, MainMenu::EntryNewGame);  // wraps round from "Difficulty"

    EXPECT_TRUE(menu.closed);
    EXPECT_EQ(menu.selected, MainMenu::EntryNewGame);
    const MenuCommand command = menu.command(settings);
    EXPECT_EQ(command.kind, MenuCommand::Kind::NewGame);
    EXPECT_EQ(command.settings.maxPoints, 901);
    EXPECT_EQ(command.settings.doubleIn, 1);
    EXPECT_EQ(command.settings.doubleOut, 1);
    EXPECT_EQ(command.settings.difficulty, 3);
    EXPECT_FALSE(menu.quit);
}

TEST_F(MainMenuTest, ResumeAppliesNothingAndAKeptChangeWaitsForNewGame)
{
    MainMenu menu;
    menu.build(settings);
    activate(menu, MainMenu::EntryGameType);  // 501 -> 701
    activate(menu, MainMenu::EntryResume);
    EXPECT_TRUE(menu.closed);
    EXPECT_EQ(menu.selected, MainMenu::EntryResume);
    // Resume hands the given settings back unchanged, so the game goes on with 501 although the
    // line shows 701.
    const MenuCommand resume = menu.command(settings);
    EXPECT_EQ(resume.kind, MenuCommand::Kind::Resume);
    EXPECT_EQ(resume.settings.maxPoints, 501);
    EXPECT_FALSE(menu.quit);

    // Only the selection goes back to "New game"; the option lines keep what they show. The next
    // Enter therefore starts a game with the 701 chosen before Resume.
    menu.resetSelection();
    EXPECT_EQ(menu.items[MainMenu::EntryGameType].text(), "Game type - 701");
    menu.handleKey(KEY_ENTER);
    const MenuCommand newGame = menu.command(settings);
    EXPECT_EQ(newGame.kind, MenuCommand::Kind::NewGame);
    EXPECT_EQ(newGame.settings.maxPoints, 701);
}

// Exit applies the lines just as "New game" does, so the stored 401 comes back as 301, the option
// shown for it, together with the changed double out.
TEST_F(MainMenuTest, ExitQuitsAndApplies)
{
    settings.maxPoints = 401;
    MainMenu menu;
    menu.build(settings);
    activate(menu, MainMenu::EntryDoubleOut);  // no -> yes
    menu.handleKey(KEY_UP);
    menu.handleKey(KEY_UP);
    menu.handleKey(KEY_UP);
    menu.handleKey(KEY_UP);  // wraps from "New game" to "Exit"
    ASSERT_EQ(menu.selected, MainMenu::EntryExit);
    menu.handleKey(KEY_SPACE);

    EXPECT_TRUE(menu.quit);
    EXPECT_TRUE(menu.closed);
    EXPECT_NE(menu.selected, MainMenu::EntryNewGame);
    const MenuCommand command = menu.command(settings);
    EXPECT_EQ(command.kind, MenuCommand::Kind::Exit);
    EXPECT_EQ(command.settings.maxPoints, 301);
    EXPECT_EQ(command.settings.doubleOut, 1);
    EXPECT_EQ(command.settings.doubleIn, 0);
    EXPECT_EQ(command.settings.difficulty, 2);
}

// A command as the table below writes it: its kind and the four values the menu chooses.
struct Expected {
    MenuCommand::Kind kind;
    int maxPoints, doubleIn, doubleOut, difficulty;
};

// One run of the menu from the given settings. The commands list only the keys that asked for
// something, in order, so an empty list means that no key did.
struct SequenceCase {
    const char* what;
    Settings start;
    std::vector<int> keys;
    std::vector<Expected> commands;
};

// Points of 401 and a double in of 2 match no option, so they show which commands keep stored
// values and which replace them. The tick rate and the rim are not chosen by the menu and have to
// come through every command unchanged.
Settings storedOdd()
{
    Settings odd;
    odd.maxPoints = 401;
    odd.doubleIn = 2;
    odd.fps = 60;
    odd.rims[5] = 90;
    return odd;
}

// The menu's keys as the game gives them: every key, also after one closed the menu, each
// command applied before the next key, until "Exit".
TEST_F(MainMenuTest, KeySequencesGiveTheirCommandsWithTheSettingsJustApplied)
{
    using K = MenuCommand::Kind;
    // Right and Left move the selection like Down and Up. In the longest list two Downs reach
    // "Double in", Right goes on to "Double out", and two Enters on "Difficulty" take it from 2 to
    // 4; Up, Left, Up, Up then lead back to "New game".
    const SequenceCase cases[] = {
        {"Enter at once", Settings(), {KEY_ENTER}, {{K::NewGame, 501, 0, 0, 2}}},
        {"Space works as Enter", Settings(), {KEY_SPACE}, {{K::NewGame, 501, 0, 0, 2}}},
        {"a new game type, then New game",
         Settings(),
         {KEY_DOWN, KEY_ENTER, KEY_UP, KEY_ENTER},
         {{K::NewGame, 701, 0, 0, 2}}},
        {"every option changed, then New game by wrapping up",
         Settings(),
         {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_RIGHT, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ENTER,
          KEY_UP, KEY_LEFT, KEY_UP, KEY_UP, KEY_ENTER},
         {{K::NewGame, 501, 1, 1, 4}}},
        {"Resume, and a second Enter in the same breath starts a new game",
         Settings(),
         {KEY_UP, KEY_UP, KEY_ENTER, KEY_ENTER},
         {{K::Resume, 501, 0, 0, 2}, {K::NewGame, 501, 0, 0, 2}}},
        {"a change left by Resume waits for the next New game",
         Settings(),
         {KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER},
         {{K::Resume, 501, 0, 0, 2}, {K::NewGame, 701, 0, 0, 2}}},
        {"Exit applies and ends: no key after it is read",
         Settings(),
         {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_ENTER,
          KEY_ENTER},
         {{K::Exit, 501, 0, 1, 2}}},
        {"keys that are none of the menu's ask nothing",
         Settings(),
         {KEY_ESC, KEY_A, KEY_TAB, KEY_BACKSPACE},
         {}},
        {"stored values off the lines: Resume keeps them, New game brings them in range",
         storedOdd(),
         {KEY_UP, KEY_UP, KEY_ENTER, KEY_ENTER},
         {{K::Resume, 401, 2, 0, 2}, {K::NewGame, 301, 0, 0, 2}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        MainMenu menu;
        menu.build(c.start);
        // Plays the game's part: it holds the settings in force and changes only when a command
        // arrives. Each command is worked out from the result of the one before, which is how
        // Resume can keep 401 and the "New game" after it still turn it into 301.
        Settings current = c.start;
        std::vector<MenuCommand> given;
        for (int key : c.keys) {
            menu.handleKey(key);
            const MenuCommand command = menu.command(current);
            if (command.kind == MenuCommand::Kind::None)
                continue;
            given.push_back(command);
            current = command.settings;
            // Without this the selection would stay on the line just used, and a second Enter
            // after Resume would resume again instead of starting a new game.
            menu.resetSelection();
            if (command.kind == MenuCommand::Kind::Exit)
                break;
        }
        // Has to stop the test when the counts differ, since the loop below indexes both lists by
        // the same number.
        ASSERT_EQ(given.size(), c.commands.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected& e = c.commands[i];
            // Starting from the case's own settings and replacing just the four chosen values
            // makes the loop over all keys catch any other field that was altered on the way.
            Settings expected = c.start;
            expected.maxPoints = e.maxPoints;
            expected.doubleIn = e.doubleIn;
            expected.doubleOut = e.doubleOut;
            expected.difficulty = e.difficulty;
            EXPECT_EQ(given[i].kind, e.kind);
            // The fields the menu does not choose come through as they were.
            for (int k = 0; k < SETTINGS_KEY_COUNT; ++k)
                EXPECT_EQ(SETTINGS_KEYS[k].field(given[i].settings),
                          SETTINGS_KEYS[k].field(expected))
                    << SETTINGS_KEYS[k].name;
        }
    }
}

// The page's rules are the lines', applied or not; before the menu is built, the game's own.
TEST_F(MainMenuTest, ShownRulesAreTheLinesOverTheGivenSettings)
{
    Settings played;
    played.maxPoints = 701;
    played.doubleIn = 2;
    MainMenu unbuilt;
    // With no lines built, the rules come straight from the settings, where any double in other
    // than 0 counts as true, so a stored 2 means yes.
    const X01Rules before = unbuilt.shownRules(played);
    EXPECT_EQ(before.maxPoints, 701);
    EXPECT_TRUE(before.doubleIn);
    EXPECT_FALSE(before.doubleOut);

    MainMenu menu;
    menu.build(played);
    activate(menu, MainMenu::EntryDoubleOut);  // no -> yes
    // Once built, the lines decide: double in turns false because 2 shows as "no", and double out
    // is true although no command has applied it yet.
    const X01Rules shown = menu.shownRules(played);
    EXPECT_EQ(shown.maxPoints, 701);
    EXPECT_FALSE(shown.doubleIn) << "the line shows \"no\" for a stored 2";
    EXPECT_TRUE(shown.doubleOut);
    EXPECT_EQ(menu.command(played).kind, MenuCommand::Kind::None);
}

TEST_F(MainMenuTest, AnExistingPanelIsNeitherRecreatedNorRefilled)
{
    MainMenu menu;
    BITMAP* own = create_bitmap(10, 10);
    clear_to_color(own, makecol(200, 0, 0));
    // The menu owns the bitmap from here on, so the test must not destroy it. Its size of 10 x 10
    // and its red differ from what build() would make, so a new or repainted panel would be
    // noticed.
    menu.panel.reset(own);
    menu.build(settings);
    EXPECT_EQ(menu.panel.get(), own);
    EXPECT_EQ(colourAt(menu.panel.get(), 5, 5), (Rgb{200, 0, 0}));
}

// Adds a bitmap to draw on. It is made after the base set-up, because create_bitmap() takes the
// colour depth in force, and destroyed before the base tear-down sets the mode again.
class MainMenuDrawTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        target = create_bitmap(640, 480);
    }
    void TearDown() override
    {
        destroy_bitmap(target);
        MainMenuTest::TearDown();
    }
    BITMAP* target = nullptr;
};

// Half of the panel's 128, 128, 144 plus half of the scene, give or take about 1. A scene value of
// 200 under 128 gives 164, so 163 to 165 passes.
struct BlendCase {
    Rgb scene;
    Rgb lo, hi;  // the panel half over the scene, within the blender's rounding
};

TEST_F(MainMenuDrawTest, PanelIsBlendedHalfOverTheScene)
{
    const BlendCase cases[] = {
        {{0, 0, 0}, {63, 63, 71}, {65, 65, 73}},
        {{255, 255, 255}, {190, 190, 198}, {192, 192, 200}},
        {{0, 200, 40}, {63, 163, 91}, {65, 165, 93}},
    };
    // One menu serves all the cases: draw() alone does not move the lines, so they stay at their
    // home places without a call to update().
    MainMenu menu;
    menu.build(settings);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene.r << "," << c.scene.g << "," << c.scene.b);
        // The panel blends with whatever is already there, so each case needs a fresh scene or it
        // would mix with the drawing before it.
        clear_to_color(target, makecol(c.scene.r, c.scene.g, c.scene.b));
        menu.draw(target);
        // The panel's corners: no line reaches them.
        for (const auto& p : {std::pair<int, int>{230, 183}, {409, 296}, {230, 296}}) {
            const Rgb got = colourAt(target, p.first, p.second);
            EXPECT_GE(got.r, c.lo.r);
            EXPECT_LE(got.r, c.hi.r);
            EXPECT_GE(got.g, c.lo.g);
            EXPECT_LE(got.g, c.hi.g);
            EXPECT_GE(got.b, c.lo.b);
            EXPECT_LE(got.b, c.hi.b);
        }
        // Just outside the panel the scene stays.
        EXPECT_EQ(colourAt(target, 229, 183), c.scene);
        // The panel covers x 230 to 409 and y 183 to 296, so these points lie one pixel above,
        // right of and below it.
        EXPECT_EQ(colourAt(target, 230, 182), c.scene);
        EXPECT_EQ(colourAt(target, 410, 296), c.scene);
        EXPECT_EQ(colourAt(target, 409, 297), c.scene);
        // The lines are drawn over the panel.
        EXPECT_EQ(colourAt(target, 320, 191), (Rgb{255, 255, 255}));
        EXPECT_EQ(colourAt(target, 320, 275), (Rgb{255, 255, 255}));
    }
}

TEST_F(MainMenuDrawTest, WithoutAPanelOnlyTheLinesAreDrawn)
{
    MainMenu menu;
    menu.build(settings);
    menu.panel.reset();
    const int scene = makecol(10, 20, 30);
    clear_to_color(target, scene);

    // The ink should run from 230 to 409 across, the 15 glyphs of "Game type - 501" at 12 pixels
    // each, and end at 290, the last row of the 16-high "Exit" that starts at 275.
    menu.draw(target);

    EXPECT_EQ(colourAt(target, 230, 183), (Rgb{10, 20, 30}));
    EXPECT_EQ(colourAt(target, 409, 296), (Rgb{10, 20, 30}));
    // "New game" in the big font (8 x 20 wide, 24 high) is the widest line; "Exit" the lowest.
    EXPECT_EQ(inkBox(target, scene), (Box{320 - 90, 191, 320 + 89, 275 + 15}));
}

TEST_F(MainMenuDrawTest, InEightBitColourThePanelIsDrawnOpaque)
{
    startHeadless(640, 480, 8);
    // The fixture's own target was made in 32-bit colour before the switch, so this test needs a
    // second one in the new depth.
    BITMAP* target8 = create_bitmap(640, 480);
    ASSERT_EQ(bitmap_color_depth(target8), 8);
    clear_to_color(target8, 0);
    MainMenu menu;
    menu.build(settings);
    ASSERT_NE(menu.panel, nullptr);
    ASSERT_EQ(bitmap_color_depth(menu.panel.get()), 8);

    menu.draw(target8);

    const int panelColour = getpixel(menu.panel.get(), 0, 0);
    // The background is colour 0, so the checks inside and outside the panel could not be told
    // apart if the panel had that colour too. Finding the panel's own index unchanged on the
    // target shows that nothing was blended.
    EXPECT_NE(panelColour, 0);
    EXPECT_EQ(getpixel(target8, 230, 183), panelColour);
    EXPECT_EQ(getpixel(target8, 409, 296), panelColour);
    EXPECT_EQ(getpixel(target8, 229, 183), 0);
    EXPECT_EQ(getpixel(target8, 410, 296), 0);
    destroy_bitmap(target8);
}

}  // namespace
