/*
 * Drives MainMenu without a player: build() lays out the panel and seven lines from the screen
 * size and smallFont, handleKey() moves the selection, steps options or closes the menu, and
 * draw() is checked by its pixels on a bitmap. The menu takes its options from the global settings
 * in build() and writes them back on "New game" and "Exit", not on "Resume". Block fonts of known
 * size make the coordinates computable, and the fixture puts fonts, settings and screen mode back
 * after a test.
 */
#include "menu/main_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "block_font.h"
#include "loading/fonts.h"
#include "settings/settings.h"
#include "support/headless.h"

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen comes first: the fonts are drawn on Allegro bitmaps, and the menu is centred
        // on this size.
        startHeadless(640, 480, 32);
        settings = Settings();
        savedSmall = smallFont;
        savedBig = bigFont;
        // A small font 16 pixels high with "A" 12 wide: lines 14 apart on a 180 x 114 panel.
        smallFont = small = makeBlockFont(12, 16);
        bigFont = big = makeBlockFont(20, 24);
        // The numbers in the tests rest on these metrics, so a font that came out otherwise stops
        // the test here.
        ASSERT_EQ(text_height(smallFont), 16);
        ASSERT_EQ(text_length(smallFont, "A"), 12);
    }
    void TearDown() override
    {
        // The globals turn away from the block fonts before these are destroyed, so they do not
        // point at freed fonts.
        smallFont = savedSmall;
        bigFont = savedBig;
        destroy_font(small);
        destroy_font(big);
        settings = Settings();
        startHeadless(640, 480, 32);
    }

    // Moves to the line and presses Enter there, as the player would.
    static void activate(MainMenu& menu, int line)
    {
        // KEY_DOWN wraps after the last line, so a line from 0 to 6 is reached from anywhere;
        // another number would loop for ever.
        while (menu.selected != line)
            menu.handleKey(KEY_DOWN);
        // On an option line Enter steps to the next option and the menu stays open; on an action
        // line it closes.
        menu.handleKey(KEY_ENTER);
    }

    FONT* savedSmall = nullptr;
    FONT* savedBig = nullptr;
    FONT* small = nullptr;
    FONT* big = nullptr;
};

TEST_F(MainMenuTest, BuildCentresAPanelAndSevenLinesFourteenApartOnTheScreen)
{
    MainMenu menu;
    menu.build();
    // 15 glyphs of 12 make 180, and seven steps of 14 plus 16 make 114; the space left over is
    // halved: (640 - 180) / 2 = 230 and (480 - 114) / 2 = 183.
    EXPECT_EQ(menu.width, 180);
    EXPECT_EQ(menu.height, 114);
    EXPECT_EQ(menu.left, 230);
    EXPECT_EQ(menu.top, 183);
    ASSERT_EQ(menu.items.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(menu.items[k].homeX, 320.0f);
        EXPECT_EQ(menu.items[k].x, 320.0f);
        // Line tops start 8 below the panel's top: 183 + 8 = 191, down to 191 + 6 * 14 = 275.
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
    menu.build();
    // width 15 * 8, step 10 - 2, height 7 * 8 + 16.
    EXPECT_EQ(menu.width, 120);
    EXPECT_EQ(menu.height, 72);
    EXPECT_EQ(menu.left, 340);
    EXPECT_EQ(menu.top, 264);
    EXPECT_EQ(menu.items[0].homeX, 400.0f);
    EXPECT_EQ(menu.items[6].homeY, static_cast<float>(264 + 8 + 6 * 8));
    // The fixture does not own this font, so smallFont is turned away from it before it goes.
    smallFont = small;
    destroy_font(other);
}

// What a line must show: its label, whether Enter on it closes the menu, and how many options it
// steps through, 0 for an action.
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
    menu.build();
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

TEST_F(MainMenuTest, EachLineDrawsItsTwoBoundsInLineOrder)
{
    const unsigned seed = 99;
    // The seed is set twice: first to note the 14 values rand() will give, then so that build()
    // draws the same ones, x before y for each line. Another rand() call ahead of these inside
    // build() would shift them all.
    std::srand(seed);
    int values[14];
    for (int& v : values)
        v = std::rand();
    std::srand(seed);
    MainMenu menu;
    menu.build();
    for (int k = 0; k < 7; ++k) {
        // Bounds run from 0.4 to 0.895: a value ending in 50 gives 0.4 + 50 / 200 = 0.65.
        const float expectX =
            static_cast<float>(20.0 / 50 + (values[2 * k] % 100) / (10000.0 / 50));
        const float expectY =
            static_cast<float>(20.0 / 50 + (values[2 * k + 1] % 100) / (10000.0 / 50));
        EXPECT_EQ(menu.items[k].limitX, expectX) << k;
        EXPECT_EQ(menu.items[k].limitY, expectY) << k;
    }
}

TEST_F(MainMenuTest, DefaultSettingsShowTheirOptions)
{
    MainMenu menu;
    menu.build();
    EXPECT_EQ(menu.items[MainMenu::EntryNewGame].text(), "New game");
    EXPECT_EQ(menu.items[MainMenu::EntryGameType].text(), "Game type - 501");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleIn].text(), "Double in - no");
    EXPECT_EQ(menu.items[MainMenu::EntryDoubleOut].text(), "Double out - no");
    // Difficulty is stored from 0 and shown from 1, so the default 2 reads "3".
    EXPECT_EQ(menu.items[MainMenu::EntryDifficulty].text(), "Difficulty - 3");
    EXPECT_EQ(menu.items[MainMenu::EntryResume].text(), "Resume");
    EXPECT_EQ(menu.items[MainMenu::EntryExit].text(), "Exit");
}

// A stored setting, what its line shows, and what "New game" writes back untouched.
struct StoredCase {
    int Settings::*field;
    int stored;
    int line;
    const char* shown;
    int applied;
};

TEST_F(MainMenuTest, StoredSettingsPickTheShownOptionAndApplyBackInRange)
{
    // Points that are no option fall back to the first, 301; flags other than 1 count as no;
    // difficulty is clamped to 0..4, so 7 becomes 4 and shows "5".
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
        settings = Settings();
        settings.*c.field = c.stored;
        MainMenu menu;
        menu.build();
        EXPECT_EQ(menu.items[c.line].text(), c.shown);

        menu.handleKey(KEY_ENTER);  // "New game"

        EXPECT_TRUE(menu.closed);
        EXPECT_EQ(menu.selected, MainMenu::EntryNewGame);
        EXPECT_EQ(settings.*c.field, c.applied);
        EXPECT_FALSE(menu.quit);
    }
}

TEST_F(MainMenuTest, NewGameAppliesEveryChangedOption)
{
    MainMenu menu;
    menu.build();
    // Options run 301, 501, 701, 901, so two presses from the default lead to the last.
    activate(menu, MainMenu::EntryGameType);    // 501 -> 701
    activate(menu, MainMenu::EntryGameType);    // 701 -> 901
    activate(menu, MainMenu::EntryDoubleIn);    // no -> yes
    activate(menu, MainMenu::EntryDoubleOut);   // no -> yes
    activate(menu, MainMenu::EntryDifficulty);  // "3" -> "4"
    EXPECT_FALSE(menu.closed);
    // Nothing reaches the settings before an action line.
    EXPECT_EQ(settings.maxPoints, 501);
    EXPECT_EQ(settings.doubleIn, 0);
    EXPECT_EQ(settings.doubleOut, 0);
    EXPECT_EQ(settings.difficulty, 2);

    activate(menu, MainMenu::EntryNewGame);  // wraps round from "Difficulty"

    EXPECT_TRUE(menu.closed);
    EXPECT_EQ(menu.selected, MainMenu::EntryNewGame);
    EXPECT_EQ(settings.maxPoints, 901);
    EXPECT_EQ(settings.doubleIn, 1);
    EXPECT_EQ(settings.doubleOut, 1);
    EXPECT_EQ(settings.difficulty, 3);
    EXPECT_FALSE(menu.quit);
}

TEST_F(MainMenuTest, ResumeAppliesNothingAndAKeptChangeWaitsForNewGame)
{
    MainMenu menu;
    menu.build();
    activate(menu, MainMenu::EntryGameType);  // 501 -> 701
    activate(menu, MainMenu::EntryResume);
    EXPECT_TRUE(menu.closed);
    EXPECT_EQ(menu.selected, MainMenu::EntryResume);
    EXPECT_EQ(settings.maxPoints, 501);
    EXPECT_FALSE(menu.quit);

    // Puts the selection back on "New game" but keeps the options as they were left, so the next
    // Enter applies 701.
    menu.resetSelection();
    EXPECT_EQ(menu.items[MainMenu::EntryGameType].text(), "Game type - 701");
    menu.handleKey(KEY_ENTER);
    EXPECT_EQ(settings.maxPoints, 701);
}

TEST_F(MainMenuTest, ExitQuitsAndApplies)
{
    // Not one of the options: the line falls back to 301, and leaving through "Exit" writes that
    // over the 401.
    settings.maxPoints = 401;
    MainMenu menu;
    menu.build();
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
    EXPECT_EQ(settings.maxPoints, 301);
    EXPECT_EQ(settings.doubleOut, 1);
    EXPECT_EQ(settings.doubleIn, 0);
    EXPECT_EQ(settings.difficulty, 2);
}

TEST_F(MainMenuTest, AnExistingPanelIsNeitherRecreatedNorRefilled)
{
    MainMenu menu;
    BITMAP* own = create_bitmap(10, 10);
    clear_to_color(own, makecol(200, 0, 0));
    // The menu owns the bitmap from here, so the test does not destroy it.
    menu.panel.reset(own);
    menu.build();
    // Same pointer and, below, same red pixel: build() makes and fills a panel just when there is
    // none.
    EXPECT_EQ(menu.panel.get(), own);
    EXPECT_EQ(colourAt(menu.panel.get(), 5, 5), (Rgb{200, 0, 0}));
}

class MainMenuDrawTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        // The base goes first, since create_bitmap takes the colour depth set there; TearDown runs
        // in the reverse order.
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

struct BlendCase {
    Rgb scene;
    Rgb lo, hi;  // the panel half over the scene, within the blender's rounding
};

TEST_F(MainMenuDrawTest, PanelIsBlendedHalfOverTheScene)
{
    // Half of the panel's 128, 128, 144 plus half of the scene, one either way: green 200 gives 64
    // + 100 = 164, so 163 to 165.
    const BlendCase cases[] = {
        {{0, 0, 0}, {63, 63, 71}, {65, 65, 73}},
        {{255, 255, 255}, {190, 190, 198}, {192, 192, 200}},
        {{0, 200, 40}, {63, 163, 91}, {65, 165, 93}},
    };
    MainMenu menu;
    menu.build();
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene.r << "," << c.scene.g << "," << c.scene.b);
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
    menu.build();
    // Frees the panel; draw() has to skip the blending and still draw the lines.
    menu.panel.reset();
    const int scene = makecol(10, 20, 30);
    clear_to_color(target, scene);

    // The 15 characters of "Game type - 501" at 12 pixels make 180, which centred on 320 covers
    // 230 to 409; the last line ends at 275 + 16 - 1 = 290.
    menu.draw(target);

    EXPECT_EQ(colourAt(target, 230, 183), (Rgb{10, 20, 30}));
    EXPECT_EQ(colourAt(target, 409, 296), (Rgb{10, 20, 30}));
    // "New game" in the big font (8 x 20 wide, 24 high) is the widest line; "Exit" the lowest.
    EXPECT_EQ(inkBox(target, scene), (Box{320 - 90, 191, 320 + 89, 275 + 15}));
}

TEST_F(MainMenuDrawTest, InEightBitColourThePanelIsDrawnOpaque)
{
    // The mode changes before these bitmaps are made, since they take the current depth; the
    // fixture's own target is still 32 bits deep, hence target8.
    startHeadless(640, 480, 8);
    BITMAP* target8 = create_bitmap(640, 480);
    ASSERT_EQ(bitmap_color_depth(target8), 8);
    clear_to_color(target8, 0);
    MainMenu menu;
    menu.build();
    ASSERT_NE(menu.panel, nullptr);
    ASSERT_EQ(bitmap_color_depth(menu.panel.get()), 8);

    menu.draw(target8);

    const int panelColour = getpixel(menu.panel.get(), 0, 0);
    // If the panel had the background's index 0, the checks below could not tell them apart.
    EXPECT_NE(panelColour, 0);
    EXPECT_EQ(getpixel(target8, 230, 183), panelColour);
    EXPECT_EQ(getpixel(target8, 409, 296), panelColour);
    EXPECT_EQ(getpixel(target8, 229, 183), 0);
    EXPECT_EQ(getpixel(target8, 410, 296), 0);
    destroy_bitmap(target8);
}

}  // namespace
