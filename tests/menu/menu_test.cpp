/*
 * Drives a menu through its key handler and checks which line is selected, which option each line
 * shows and whether the menu has closed. A fixture builds a new five-line menu for each test, and
 * helpers jump to a line, read the shown options and compare the highlight with the selection. A
 * subclass records the menu's state while its action runs, which shows the order of option, action
 * and closing. The last two tests cover drift and drawing, the latter with block fonts of known
 * size.
 */
#include "menu/menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_font.h"
#include "loading/fonts.h"
#include "support/headless.h"

namespace {

// The default ticks per second, for the lines' drift.
const int TICK_RATE = 50;

// Records each call of the action with the state the menu had at that moment.
class RecordingMenu : public Menu {
public:
    void action() override
    {
        ++actions;
        selectedAtAction = selected;
        // Read inside the action, because the menu closes after it and a later look would not show
        // the order.
        closedAtAction = closed;
    }
    int actions = 0;
    // No line has index -1, so a check of the recorded line fails if the action never ran.
    int selectedAtAction = -1;
    // Starts true, so that expecting false also proves the action ran.
    bool closedAtAction = true;
};

// Five lines: an action line, two option lines, a plain line and another action line.
void fill(Menu& menu)
{
    menu.add(MenuItem(320, 100, "New game", {}, 0, true, TICK_RATE));
    menu.add(MenuItem(320, 114, "Game type", {"301", "501", "701", "901"}, 1, false, TICK_RATE));
    menu.add(MenuItem(320, 128, "Double in", {"yes", "no"}, 1, false, TICK_RATE));
    menu.add(MenuItem(320, 142, "Note", {}, 0, false, TICK_RATE));
    menu.add(MenuItem(320, 156, "Exit", {}, 0, true, TICK_RATE));
    menu.resetSelection();
}

// Jumps to a line without a key, clearing every highlight first so that one remains. The index is
// not checked and must lie within the items. Options and the closed flag stay as they were.
void select(Menu& menu, int line)
{
    for (MenuItem& item : menu.items)
        item.highlighted = false;
    menu.selected = line;
    menu.items[line].highlighted = true;
}

// Exactly one line is highlighted, and it is the selected one.
::testing::AssertionResult highlightFollowsSelection(const Menu& menu)
{
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const bool shouldBe = static_cast<int>(i) == menu.selected;
        // Fails for a missing highlight as well as for an extra one. An empty menu passes.
        if (menu.items[i].highlighted != shouldBe)
            return ::testing::AssertionFailure()
                   << "line " << i << " highlighted " << menu.items[i].highlighted << " with line "
                   << menu.selected << " selected";
    }
    return ::testing::AssertionSuccess();
}

// Lists the option index of each line, so that comparing the lists before and after a key reveals
// a change on any line, not just the selected one.
std::vector<int> shownOptions(const Menu& menu)
{
    std::vector<int> result;
    for (const MenuItem& item : menu.items)
        result.push_back(item.current);
    return result;
}

class MenuTest : public ::testing::Test {
protected:
    // Runs for each test on a newly built fixture, so an advanced option or a closed menu does not
    // reach the next test.
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        fill(menu);
    }

    RecordingMenu menu;
};

struct MoveCase {
    int from;
    int scancode;
    int to;
};

TEST_F(MenuTest, ArrowsMoveTheSelectionWithWrapAround)
{
    const MoveCase cases[] = {
        {0, KEY_UP, 4},   {0, KEY_LEFT, 4}, {4, KEY_DOWN, 0},  {4, KEY_RIGHT, 0}, {2, KEY_UP, 1},
        {2, KEY_LEFT, 1}, {2, KEY_DOWN, 3}, {2, KEY_RIGHT, 3}, {1, KEY_UP, 0},    {3, KEY_DOWN, 4},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.scancode);
        // The cases share one menu, so each sets its own starting line.
        select(menu, c.from);
        const std::vector<int> options = shownOptions(menu);
        menu.handleKey(c.scancode);
        EXPECT_EQ(menu.selected, c.to);
        EXPECT_TRUE(highlightFollowsSelection(menu));
        EXPECT_EQ(shownOptions(menu), options);
        EXPECT_FALSE(menu.closed);
        EXPECT_EQ(menu.actions, 0);
    }
}

TEST_F(MenuTest, AFullRoundOfDownComesBackToTheStart)
{
    for (int i = 0; i < 5; ++i) {
        menu.handleKey(KEY_DOWN);
        // The last press has i = 4 and expects 5 % 5 = 0, the wrap to the first line.
        EXPECT_EQ(menu.selected, (i + 1) % 5);
    }
    for (int i = 0; i < 5; ++i)
        menu.handleKey(KEY_UP);
    EXPECT_EQ(menu.selected, 0);
    EXPECT_TRUE(highlightFollowsSelection(menu));
}

struct ActivateCase {
    int line;
    int scancode;
    // The option index expected on that line; a line without options stays at 0.
    int currentAfter;
    bool closes;
};

TEST_F(MenuTest, EnterAndSpaceAdvanceOptionsAndActivateActionLines)
{
    const ActivateCase cases[] = {
        {1, KEY_ENTER, 2, false}, {1, KEY_SPACE, 2, false}, {2, KEY_ENTER, 0, false},
        {2, KEY_SPACE, 0, false}, {3, KEY_ENTER, 0, false}, {0, KEY_ENTER, 0, true},
        {0, KEY_SPACE, 0, true},  {4, KEY_ENTER, 0, true},  {4, KEY_SPACE, 0, true},
    };
    for (const ActivateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " key " << c.scancode);
        // A new menu for each case, since an advanced option or a closed menu would carry over.
        RecordingMenu m;
        fill(m);
        select(m, c.line);
        std::vector<int> expected = shownOptions(m);
        // No other line may change. Game type goes from 1 to 2, while Double in has two options
        // and wraps from 1 to 0.
        expected[c.line] = c.currentAfter;

        m.handleKey(c.scancode);

        EXPECT_EQ(shownOptions(m), expected);
        EXPECT_EQ(m.closed, c.closes);
        EXPECT_EQ(m.actions, c.closes ? 1 : 0);
        if (c.closes) {
            // The action runs first, on the activated line; the menu closes after it.
            EXPECT_EQ(m.selectedAtAction, c.line);
            EXPECT_FALSE(m.closedAtAction);
        }
        EXPECT_EQ(m.selected, c.line);
        EXPECT_TRUE(highlightFollowsSelection(m));
        EXPECT_FALSE(m.quit);
    }
}

TEST_F(MenuTest, ActionLineWithOptionsAdvancesItBeforeTheAction)
{
    // Captures the option index while the action runs. Read after the key, the index would be 1
    // whichever step came first.
    class OptionAtAction : public Menu {
    public:
        void action() override { seen = items[selected].current; }
        int seen = -1;
    } m;
    m.add(MenuItem(0, 0, "Mode", {"a", "b", "c"}, 0, true, TICK_RATE));
    m.resetSelection();
    m.handleKey(KEY_SPACE);
    EXPECT_EQ(m.seen, 1);
    EXPECT_TRUE(m.closed);
}

TEST_F(MenuTest, PlainMenuActionOnlyCloses)
{
    // The base class itself, since the recording subclass replaces its action.
    Menu plain;
    fill(plain);
    plain.handleKey(KEY_ENTER);
    EXPECT_TRUE(plain.closed);
    EXPECT_FALSE(plain.quit);
    EXPECT_EQ(plain.selected, 0);
    EXPECT_TRUE(highlightFollowsSelection(plain));
}

TEST_F(MenuTest, OtherKeysChangeNothing)
{
    select(menu, 2);
    // KEY_ENTER_PAD has a scancode of its own and does not count as Enter here.
    const int others[] = {KEY_ESC,       KEY_TAB,  KEY_A,    KEY_ENTER_PAD,
                          KEY_BACKSPACE, KEY_PGUP, KEY_HOME, 0};
    for (int scancode : others) {
        SCOPED_TRACE(scancode);
        const std::vector<int> options = shownOptions(menu);
        menu.handleKey(scancode);
        EXPECT_EQ(menu.selected, 2);
        EXPECT_TRUE(highlightFollowsSelection(menu));
        EXPECT_EQ(shownOptions(menu), options);
        EXPECT_FALSE(menu.closed);
        EXPECT_FALSE(menu.quit);
        EXPECT_EQ(menu.actions, 0);
    }
}

TEST_F(MenuTest, ResetSelectionReturnsToTheFirstLineKeepingOptionsAndQuit)
{
    menu.handleKey(KEY_DOWN);
    menu.handleKey(KEY_ENTER);  // Game type 501 -> 701
    menu.handleKey(KEY_DOWN);
    menu.handleKey(KEY_SPACE);  // Double in no -> yes
    menu.handleKey(KEY_DOWN);
    menu.handleKey(KEY_DOWN);
    ASSERT_EQ(menu.selected, 4);
    menu.handleKey(KEY_ENTER);
    ASSERT_TRUE(menu.closed);
    // Set by hand to show that the reset keeps it.
    menu.quit = true;

    menu.resetSelection();

    EXPECT_EQ(menu.selected, 0);
    EXPECT_TRUE(highlightFollowsSelection(menu));
    EXPECT_FALSE(menu.closed);
    EXPECT_TRUE(menu.quit);
    EXPECT_EQ(shownOptions(menu), (std::vector<int>{0, 2, 0, 0, 0}));
}

TEST_F(MenuTest, AddKeepsSelectionAndHighlight)
{
    Menu m;
    MenuItem first(0, 0, "New game", {}, 0, true, TICK_RATE);
    // Highlighted before it is added, with no reset afterwards, so the checks show what add does
    // alone.
    first.highlighted = true;
    m.add(first);
    m.add(MenuItem(0, 14, "Resume", {}, 0, true, TICK_RATE));
    m.add(MenuItem(0, 28, "Exit", {}, 0, true, TICK_RATE));
    EXPECT_EQ(m.selected, 0);
    ASSERT_EQ(m.items.size(), 3u);
    EXPECT_TRUE(highlightFollowsSelection(m));
    EXPECT_EQ(m.items[1].label, "Resume");
    EXPECT_EQ(m.items[2].label, "Exit");
}

TEST_F(MenuTest, EmptyMenuIgnoresKeysAndReset)
{
    RecordingMenu empty;
    empty.selected = 0;
    // With no lines there is nothing to index, and a wrap taken modulo the line count would divide
    // by zero.
    const int navigation[] = {KEY_ENTER, KEY_SPACE, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
    for (int scancode : navigation) {
        empty.handleKey(scancode);
        EXPECT_EQ(empty.selected, 0);
        EXPECT_FALSE(empty.closed);
        EXPECT_EQ(empty.actions, 0);
    }
    // Unlike on a filled menu, the reset leaves the closed flag set here.
    empty.closed = true;
    empty.resetSelection();
    EXPECT_TRUE(empty.items.empty());
    EXPECT_TRUE(empty.closed);
}

TEST_F(MenuTest, UpdateDriftsEveryLineOnce)
{
    for (MenuItem& item : menu.items)
        item.limitX = item.limitY = 100.0f;
    // At 50 ticks per second an update moves a line by its old velocity, then adds 12 / 50 = 0.24
    // to it. Two updates give a velocity of 0.48; a line updated twice per call would reach 0.96.
    menu.update();
    menu.update();
    for (const MenuItem& item : menu.items) {
        // Two steps: the first sets the velocity, the second moves by it.
        EXPECT_FLOAT_EQ(item.x, item.homeX + 12.0f / TICK_RATE);
        EXPECT_FLOAT_EQ(item.velX, 24.0f / TICK_RATE);
    }
}

TEST_F(MenuTest, DrawDrawsEveryLineAndNothingElse)
{
    // The fonts are globals, so they are saved here and put back for the tests that follow.
    FONT* savedSmall = smallFont;
    FONT* savedBig = bigFont;
    FONT* small = makeBlockFont(4, 6);
    FONT* big = makeBlockFont(6, 10);
    smallFont = small;
    bigFont = big;
    BITMAP* target = create_bitmap(640, 480);
    const int background = makecol(0, 64, 0);
    clear_to_color(target, background);

    menu.draw(target);

    // Line 0 "New game" in the big font, 8 glyphs of 6 x 10, at (320, 100) ...
    EXPECT_EQ(colourAt(target, 320 - 24, 100), (Rgb{255, 255, 255}));
    // 48 pixels centred on 320 cover columns 296 to 343.
    EXPECT_EQ(colourAt(target, 320 + 23, 109), (Rgb{255, 255, 255}));
    // ... the widest line is "Game type - 501", 15 small glyphs of 4 x 6, and "Exit" at 156 the
    // lowest.
    EXPECT_EQ(inkBox(target, background), (Box{320 - 30, 100, 320 + 29, 161}));
    for (const MenuItem& item : menu.items)
        EXPECT_EQ(colourAt(target, 320, static_cast<int>(item.y)), (Rgb{255, 255, 255}))
            << item.label;

    destroy_bitmap(target);
    // Put back before the block fonts are destroyed, so the globals do not point to freed fonts.
    smallFont = savedSmall;
    bigFont = savedBig;
    destroy_font(small);
    destroy_font(big);
}

}  // namespace
