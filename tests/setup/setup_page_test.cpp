/*
 * Drives the setup page as a player would, by keys and by mouse, and reads the result back through
 * its line texts, its selection and the setup it holds. The chosen game and the way online decide
 * which lines are available, and both the selection and the clicks must respect that. Keyboard
 * tests open a page through openPage and move with goTo; mouse tests use a fixture that first
 * installs fonts and lays the page out. The last tests follow the online fields, whose checks run
 * when Start is chosen.
 */
#include "setup/setup_page.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../menu/block_font.h"
#include "loading/fonts.h"
#include "support/headless.h"

namespace {

using Line = SetupPage::Line;

// The setup is handed over before the page opens, and the rules passed to open are what the X01
// line shows: 501 without double in and with double out reads "X01 501 double out".
SetupPage openPage(const MatchSetup& setup = MatchSetup())
{
    SetupPage page;
    page.setSetup(setup);
    page.open(X01Rules{501, false, true});
    return page;
}

// The lines the selection visits from Start, going down once round the page.
std::vector<int> visitedGoingDown(SetupPage& page)
{
    std::vector<int> seen;
    // Start is recorded before the loop ends, so a full round finishes with it. The bound stops a
    // page that never comes back to Start from hanging the test.
    for (int i = 0; i < SetupPage::LINE_COUNT; ++i) {
        page.handleKey(KEY_DOWN, 0);
        seen.push_back(page.selectedLine());
        if (page.selectedLine() == SetupPage::LineStart)
            break;
    }
    return seen;
}

// Walks down as a player would, so a line the game leaves out is never reached and the check at
// the end fails. ASSERT_EQ leaves only this helper, which has to return void for it; the calling
// test runs on.
void goTo(SetupPage& page, int line)
{
    for (int i = 0; i < SetupPage::LINE_COUNT && page.selectedLine() != line; ++i)
        page.handleKey(KEY_DOWN, 0);
    ASSERT_EQ(line, page.selectedLine());
}

void typeText(SetupPage& page, const std::string& text)
{
    // Key code 0 keeps these from being taken for a command key. The cast keeps a byte above 127
    // positive where char is signed.
    for (char c : text)
        page.handleKey(0, static_cast<unsigned char>(c));
}

MatchSetup practiceSetup()
{
    MatchSetup setup;
    setup.game = GameChoice::indexOf("practice");
    // The computer is left switched on although practice has no player 2, so the routes show that
    // a kept value does not bring its line back.
    setup.players[1].computer = true;
    return setup;
}

// Online, whatever the page kept of the computer: a friend plays player 2.
MatchSetup onlineSetup(OnlineChoice::Way way)
{
    MatchSetup setup;
    setup.players[1].computer = true;
    setup.online.way = way;
    return setup;
}

TEST(SetupPageTest, OpensOnStartWithTheMenusRulesAndThePlainGame)
{
    SetupPage page = openPage();
    EXPECT_EQ(SetupPage::LineStart, page.selectedLine());
    EXPECT_EQ("Start", page.text(Line::LineStart));
    EXPECT_EQ("Player 1 - Player 1", page.text(Line::LinePlayer1));
    EXPECT_EQ("Player 2 - person", page.text(Line::LinePlayer2));
    EXPECT_EQ("Name - Player 2", page.text(Line::LineOpponent));
    EXPECT_EQ("Game - X01 501 double out", page.text(Line::LineGame));
    EXPECT_EQ("Sets - none", page.text(Line::LineSets));
    EXPECT_EQ("Statistics - no", page.text(Line::LineStats));
    EXPECT_EQ("Caller - no", page.text(Line::LineCaller));
    EXPECT_EQ("Back", page.text(Line::LineBack));
}

// One setup with the full round of lines it should offer; the name also becomes part of the test's
// name.
struct RouteCase {
    const char* name;
    MatchSetup setup;
    std::vector<int> down;  // the lines Down visits from Start, back to Start
};

void PrintTo(const RouteCase& route, std::ostream* os)
{
    *os << route.name;
}

class SetupRouteTest : public ::testing::TestWithParam<RouteCase> {};

// What a game leaves out is skipped both ways, and the ends wrap as in the menu.
TEST_P(SetupRouteTest, DownAndUpVisitOnlyTheLinesTheGameUses)
{
    SetupPage page = openPage(GetParam().setup);
    const std::vector<int> down = visitedGoingDown(page);
    EXPECT_EQ(GetParam().down, down);
    // Ties the two views together: a line is visited exactly when available says so, over the
    // whole range and not only for the expected lines.
    for (int line = 0; line < SetupPage::LINE_COUNT; ++line) {
        const bool visited = std::find(down.begin(), down.end(), line) != down.end();
        EXPECT_EQ(visited, page.available(line)) << "line " << line;
    }
    std::vector<int> up;
    for (size_t i = 0; i < down.size(); ++i) {
        page.handleKey(KEY_UP, 0);
        up.push_back(page.selectedLine());
    }
    // Both rounds end on Start, so Start is dropped from the front of the reversed list and put
    // back at its end. Going down A, B, Start must give B, A, Start going up.
    std::vector<int> reversed(down.rbegin() + 1, down.rend());
    reversed.push_back(SetupPage::LineStart);
    EXPECT_EQ(reversed, up);
    // Left and Right move as Up and Down do.
    page.handleKey(KEY_RIGHT, 0);
    EXPECT_EQ(down.front(), page.selectedLine());
    page.handleKey(KEY_LEFT, 0);
    EXPECT_EQ(SetupPage::LineStart, page.selectedLine());
}

// The routes follow who owns what: a host leaves out player 2's lines, a joiner leaves out player
// 1 and the match format. GoogleTest accepts only letters, digits and underscores in the names
// made from these cases, hence "join_a_room".
INSTANTIATE_TEST_SUITE_P(
    Games, SetupRouteTest,
    ::testing::Values(RouteCase{"x01",
                                MatchSetup(),
                                {Line::LinePlayer1, Line::LinePlayer2, Line::LineOpponent,
                                 Line::LineGame, Line::LineLegs, Line::LineSets, Line::LineHints,
                                 Line::LineStats, Line::LineCaller, Line::LineOnline,
                                 Line::LineBack, Line::LineStart}},
                      // The host sets the match; the other side names its own player.
                      RouteCase{"host",
                                onlineSetup(OnlineChoice::Way::Host),
                                {Line::LinePlayer1, Line::LineGame, Line::LineLegs,
                                 Line::LineSets, Line::LineHints, Line::LineStats,
                                 Line::LineCaller, Line::LineOnline, Line::LineAddress,
                                 Line::LineBack, Line::LineStart}},
                      // The joiner plays the host's game: it names player 2 and says where.
                      RouteCase{"join_a_room",
                                onlineSetup(OnlineChoice::Way::JoinRoom),
                                {Line::LineOpponent, Line::LineHints, Line::LineStats,
                                 Line::LineCaller, Line::LineOnline, Line::LineAddress,
                                 Line::LineRoom, Line::LineBack, Line::LineStart}},
                      RouteCase{"practice",
                                practiceSetup(),
                                {Line::LinePlayer1, Line::LineGame, Line::LineTarget,
                                 Line::LineStats, Line::LineCaller, Line::LineBack,
                                 Line::LineStart}},
                      // Practice is played alone: online is left out, whatever was kept.
                      RouteCase{"practice_kept_online",
                                [] {
                                    // The setup is built by a lambda called on the spot, because
                                    // it takes a second change on top of practiceSetup.
                                    MatchSetup setup = practiceSetup();
                                    setup.online.way = OnlineChoice::Way::Host;
                                    return setup;
                                }(),
                                {Line::LinePlayer1, Line::LineGame, Line::LineTarget,
                                 Line::LineStats, Line::LineCaller, Line::LineBack,
                                 Line::LineStart}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(SetupPageTest, PracticeLeavesOutPlayerTwoAndTheFormatWhateverTheyHeld)
{
    MatchSetup setup;
    setup.players[1].computer = true;
    setup.format.legs = 5;
    SetupPage page = openPage(setup);
    goTo(page, Line::LineGame);
    // One step from X01 reaches Practice, the next game in the ring; the test then goes once
    // round, six steps in all, and ends at X01 again.
    page.handleKey(KEY_ENTER, 0);
    EXPECT_EQ("Game - Practice", page.text(Line::LineGame));
    EXPECT_FALSE(page.available(Line::LinePlayer2));
    EXPECT_FALSE(page.available(Line::LineOpponent));
    EXPECT_FALSE(page.available(Line::LineLegs));
    EXPECT_FALSE(page.available(Line::LineSets));
    EXPECT_FALSE(page.available(Line::LineHints));
    EXPECT_TRUE(page.available(Line::LineTarget));
    // On to Cricket, a two-player game without the X01 aids, and back to X01: the computer
    // and the legs are as they were.
    page.handleKey(KEY_SPACE, 0);
    EXPECT_EQ("Game - Cricket", page.text(Line::LineGame));
    EXPECT_TRUE(page.available(Line::LinePlayer2));
    EXPECT_TRUE(page.available(Line::LineLegs));
    EXPECT_FALSE(page.available(Line::LineHints));
    EXPECT_FALSE(page.available(Line::LineStats));
    EXPECT_FALSE(page.available(Line::LineTarget));
    EXPECT_TRUE(page.available(Line::LineCaller)) << "a Cricket win is called";
    // On through the three solo games, player 1's alone, without a target or the X01 aids.
    for (const char* solo : {"Game - Around the Clock", "Game - Bob's 27", "Game - 121"}) {
        page.handleKey(KEY_SPACE, 0);
        EXPECT_EQ(solo, page.text(Line::LineGame));
        EXPECT_FALSE(page.available(Line::LinePlayer2)) << solo;
        EXPECT_FALSE(page.available(Line::LineOpponent)) << solo;
        EXPECT_FALSE(page.available(Line::LineLegs)) << solo;
        EXPECT_FALSE(page.available(Line::LineHints)) << solo;
        EXPECT_FALSE(page.available(Line::LineStats)) << solo;
        EXPECT_FALSE(page.available(Line::LineTarget)) << solo;
    }
    page.handleKey(KEY_SPACE, 0);
    EXPECT_EQ("Game - X01 501 double out", page.text(Line::LineGame));
    // Lines left out on the way were only hidden: the computer and the five legs set at the start
    // have survived five other games.
    EXPECT_TRUE(page.setup().players[1].computer);
    EXPECT_EQ(5, page.setup().format.legs);
    EXPECT_FALSE(page.available(Line::LineTarget));
}

struct StepCase {
    int line;
    int presses;
    const char* shown;
};

class SetupStepTest : public ::testing::TestWithParam<StepCase> {};

// Enter and Space step a value forward only, wrapping at its end, as the menu's lines do.
TEST_P(SetupStepTest, EnterAndSpaceStepTheValue)
{
    MatchSetup setup;
    // The opponent line shows a level only when the computer plays, and the target line exists
    // only in practice, so the setup is bent to make the line under test reachable and steppable.
    setup.players[1].computer = GetParam().line == Line::LineOpponent;
    setup.game = GetParam().line == Line::LineTarget ? GameChoice::indexOf("practice") : 0;
    SetupPage page = openPage(setup);
    goTo(page, GetParam().line);
    for (int i = 0; i < GetParam().presses; ++i) {
        // Even presses use Enter and odd ones Space, so any case with two or more presses proves
        // that both keys step the same way.
        EXPECT_EQ(SetupCommand::None, page.handleKey(i % 2 ? KEY_SPACE : KEY_ENTER, 0));
    }
    EXPECT_EQ(GetParam().shown, page.text(GetParam().line));
}

// The counts are chosen around the wrap. Levels start at 3, so two presses give 5 and three give
// 1. Legs run from 1 to 11 and sets from none to 7. Targets go down the trebles from T20, reach
// BULL at press 20 and 25 at press 21, and are back at T20 after 62.
INSTANTIATE_TEST_SUITE_P(Values, SetupStepTest,
                         ::testing::Values(StepCase{Line::LinePlayer2, 1, "Player 2 - computer"},
                                           StepCase{Line::LinePlayer2, 2, "Player 2 - person"},
                                           StepCase{Line::LineOpponent, 2, "Level - 5"},
                                           StepCase{Line::LineOpponent, 3, "Level - 1"},
                                           StepCase{Line::LineTarget, 1, "Target - T19"},
                                           StepCase{Line::LineTarget, 20, "Target - BULL"},
                                           StepCase{Line::LineTarget, 21, "Target - 25"},
                                           StepCase{Line::LineTarget, 62, "Target - T20"},
                                           StepCase{Line::LineLegs, 10, "Legs - 11"},
                                           StepCase{Line::LineLegs, 11, "Legs - 1"},
                                           StepCase{Line::LineSets, 7, "Sets - 7"},
                                           StepCase{Line::LineSets, 8, "Sets - none"},
                                           StepCase{Line::LineHints, 1, "Hints - yes"},
                                           StepCase{Line::LineStats, 2, "Statistics - no"},
                                           StepCase{Line::LineCaller, 1, "Caller - yes"},
                                           StepCase{Line::LineCaller, 2, "Caller - no"}));

TEST(SetupPageTest, ANameIsTypedOnItsLineWithinItsLengthAndPrintableOnly)
{
    SetupPage page = openPage();
    goTo(page, Line::LinePlayer1);
    // "Player 1" has eight characters, so eight presses empty it and the ninth below meets an
    // empty name.
    for (int i = 0; i < 8; ++i)
        page.handleKey(KEY_BACKSPACE, 8);
    EXPECT_EQ("", page.setup().players[0].name);
    page.handleKey(KEY_BACKSPACE, 8);  // nothing left to take
    typeText(page, "Ann Lee");
    // A control character, a byte above ASCII and a function key type nothing.
    page.handleKey(0, 7);
    page.handleKey(0, 0xe9);
    page.handleKey(KEY_F1, 0);
    EXPECT_EQ("Ann Lee", page.setup().players[0].name);
    EXPECT_EQ("Player 1 - Ann Lee_", page.text(Line::LinePlayer1));
    // Seven characters are in place and the limit is 16, so only the first nine of these,
    // "-Smith-Jo", fit; the rest are dropped one by one.
    typeText(page, "-Smith-Jones-Brown");
    EXPECT_EQ(MatchSetup::NAME_CHARACTERS, page.setup().players[0].name.size());
    EXPECT_EQ("Ann Lee-Smith-Jo", page.setup().players[0].name);
    // Enter leaves the name for the next line; the cursor goes with the selection.
    page.handleKey(KEY_ENTER, 13);
    // On a name line Enter moves the selection on, unlike on a value line, where it steps the
    // value and stays.
    EXPECT_EQ(Line::LinePlayer2, page.selectedLine());
    EXPECT_EQ("Player 1 - Ann Lee-Smith-Jo", page.text(Line::LinePlayer1));
}

TEST(SetupPageTest, PlayerTwosNameIsTypedOnlyWhileAPersonPlays)
{
    SetupPage page = openPage();
    goTo(page, Line::LineOpponent);
    // Backspace takes the "2" off "Player 2", and the "b" typed next takes its place.
    page.handleKey(KEY_BACKSPACE, 8);
    typeText(page, "b");
    EXPECT_EQ("Player b", page.setup().players[1].name);
    page.handleKey(KEY_UP, 0);
    page.handleKey(KEY_ENTER, 13);  // the computer
    page.handleKey(KEY_DOWN, 0);
    typeText(page, "xyz");
    page.handleKey(KEY_BACKSPACE, 8);
    // The same line now shows the computer's level, so the letters and the backspace changed
    // neither the level nor the name kept behind it.
    EXPECT_EQ("Level - 3", page.text(Line::LineOpponent));
    EXPECT_EQ("Player b", page.setup().players[1].name);
    // A name left empty plays under the default.
    MatchSetup blank;
    blank.players[0].name = "   ";
    // Three spaces count as no name: playedName gives the default for that player's place.
    EXPECT_EQ("Player 1", blank.playedName(0));
}

TEST(SetupPageTest, StartBackAndEscapeAreCommandsThatChangeNothing)
{
    MatchSetup setup;
    setup.hints = true;
    SetupPage page = openPage(setup);
    // The space arrives with its character as well, yet on Start it is a command and no text.
    EXPECT_EQ(SetupCommand::Start, page.handleKey(KEY_ENTER, 13));
    EXPECT_EQ(SetupCommand::Start, page.handleKey(KEY_SPACE, ' '));
    EXPECT_EQ(SetupCommand::Back, page.handleKey(KEY_ESC, 27));
    page.handleKey(KEY_UP, 0);
    EXPECT_EQ(Line::LineBack, page.selectedLine());
    EXPECT_EQ(SetupCommand::Back, page.handleKey(KEY_ENTER, 13));
    EXPECT_EQ(setup, page.setup());
    // Escape from a name line is not typed into it.
    goTo(page, Line::LinePlayer1);
    // The key comes with character 27, so the page has to treat it as a command before it looks at
    // typing.
    EXPECT_EQ(SetupCommand::Back, page.handleKey(KEY_ESC, 27));
    EXPECT_EQ(setup, page.setup());
    // Opened again, it starts on Start.
    page.close();
    EXPECT_FALSE(page.shown());
    page.open(X01Rules{});
    EXPECT_TRUE(page.shown());
    EXPECT_EQ(Line::LineStart, page.selectedLine());
}

TEST(SetupPageTest, ANameReadFromElsewhereIsCutToTheLengthThePageTypes)
{
    MatchSetup setup;
    setup.players[0].name = std::string(40, 'x');
    // The cut happens when the setup is handed to the page, before any key is pressed.
    SetupPage page = openPage(setup);
    EXPECT_EQ(std::string(MatchSetup::NAME_CHARACTERS, 'x'), page.setup().players[0].name);
}

// Swaps the global fonts for block fonts of known size, so the layout and the drawn colours do not
// depend on the game's font files.
class SetupPageMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        savedSmall = smallFont;
        savedBig = bigFont;
        smallFont = small = makeBlockFont(8, 10);
        bigFont = big = makeBlockFont(10, 14);
        // The fonts are in place before the layout, as the tests below measure rows and panel
        // against bigFont. The page is laid out for the same 640 by 480 as the screen.
        page.layOut(640, 480);
        page.open(X01Rules{});
    }
    void TearDown() override
    {
        // The globals go back to the saved fonts first, so they never point at a destroyed one.
        smallFont = savedSmall;
        bigFont = savedBig;
        destroy_font(small);
        destroy_font(big);
    }

    // The middle of a line's box.
    PointerInput on(int line, int buttons) const
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        page.lineBox(line, x, y, w, h);
        PointerInput input;
        input.x = x + w / 2;
        input.y = y + h / 2;
        input.buttons = buttons;
        return input;
    }

    // Sends the pointer with the button up and then down at the same spot. The first call matters:
    // a press counts only when the button was up before, so without it a second click would look
    // like a held button.
    SetupCommand click(int line)
    {
        page.pointer(on(line, 0));
        return page.pointer(on(line, 1));
    }

    FONT* savedSmall = nullptr;
    FONT* savedBig = nullptr;
    FONT* small = nullptr;
    FONT* big = nullptr;
    SetupPage page;
};

TEST_F(SetupPageMouseTest, TheLinesStandInOrderWithinThePanel)
{
    EXPECT_TRUE(page.valid());
    // Starts at the panel's top and then follows each row's lower edge, so a row that overlaps the
    // one before, or stands out of order, fails.
    int previousBottom = page.top;
    for (int line = 0; line < SetupPage::LINE_COUNT; ++line) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        page.lineBox(line, x, y, w, h);
        EXPECT_GE(y, previousBottom);
        EXPECT_GE(h, text_height(bigFont)) << "the selected line's big font fits its row";
        EXPECT_LE(y + h, page.top + page.height);
        EXPECT_GE(x, 0);
        EXPECT_LE(x + w, 640);
        previousBottom = y + h;
    }
    // A wide name with its label and typing cursor has to fit in the big font, which the selected
    // line uses.
    EXPECT_GE(page.width, text_length(bigFont, "Player 1 - NNNNNNNNNNNNNNNN_"));
}

TEST_F(SetupPageMouseTest, AClickChoosesALineAndStepsItOncePerPress)
{
    // One press does both things: it selects the line and steps its value from no to yes.
    EXPECT_EQ(SetupCommand::None, click(Line::LineHints));
    EXPECT_EQ(Line::LineHints, page.selectedLine());
    EXPECT_TRUE(page.setup().hints);
    // Held down, the button steps nothing more.
    EXPECT_EQ(SetupCommand::None, page.pointer(on(Line::LineHints, 1)));
    // A second step would have turned hints off again, so the value itself shows whether the held
    // button was counted.
    EXPECT_TRUE(page.setup().hints);
    EXPECT_EQ(SetupCommand::Start, click(Line::LineStart));
    EXPECT_EQ(SetupCommand::Back, click(Line::LineBack));
    // A click on a name chooses it for typing and changes nothing.
    EXPECT_EQ(SetupCommand::None, click(Line::LinePlayer1));
    EXPECT_EQ(Line::LinePlayer1, page.selectedLine());
    EXPECT_EQ("Player 1", page.setup().players[0].name);
}

TEST_F(SetupPageMouseTest, ALineTheGameLeavesOutCannotBeClicked)
{
    // The click steps X01 on to Practice, which leaves out player 2 and the legs; the clicks that
    // follow must move neither the selection nor the values.
    click(Line::LineGame);
    ASSERT_EQ("Game - Practice", page.text(Line::LineGame));
    EXPECT_EQ(SetupCommand::None, click(Line::LinePlayer2));
    EXPECT_EQ(SetupCommand::None, click(Line::LineLegs));
    EXPECT_EQ(Line::LineGame, page.selectedLine());
    EXPECT_FALSE(page.setup().players[1].computer);
    EXPECT_EQ(1, page.setup().format.legs);
}

TEST_F(SetupPageMouseTest, AButtonHeldAsThePageOpensIsNoClick)
{
    page.open(X01Rules{});
    // No call with the button up came since the page opened, so this press is taken as one begun
    // before and does not start the match.
    EXPECT_EQ(SetupCommand::None, page.pointer(on(Line::LineStart, 1)));
    page.close();
    page.open(X01Rules{});
    // Seeing the button up once is enough to make the next press a real click.
    page.pointer(on(Line::LineHints, 0));
    EXPECT_EQ(SetupCommand::None, page.pointer(on(Line::LineHints, 1)));
    EXPECT_TRUE(page.setup().hints);
    // Outside the panel a click is nothing.
    PointerInput outside = on(Line::LineStats, 0);
    // Only x leaves the panel, by one pixel, while y stays level with the statistics line, so the
    // test fails if rows are matched by height alone.
    outside.x = page.left - 1;
    page.pointer(outside);
    outside.buttons = 1;
    page.pointer(outside);
    EXPECT_FALSE(page.setup().stats);
}

TEST_F(SetupPageMouseTest, ALineLeftOutIsDrawnDimmed)
{
    BITMAP* target = create_bitmap(640, 480);
    ASSERT_NE(nullptr, target);
    // Collects the different colours inside a line's box. Black is skipped because the bitmap is
    // cleared to black, so what remains was drawn by the page.
    auto litColours = [&](int line) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        page.lineBox(line, x, y, w, h);
        std::vector<Rgb> colours;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px) {
                const Rgb c = colourAt(target, px, py);
                if (c != Rgb{0, 0, 0} && std::find(colours.begin(), colours.end(), c) == colours.end())
                    colours.push_back(c);
            }
        return colours;
    };
    clear_to_color(target, makecol(0, 0, 0));
    page.draw(target);
    // The fixture's page is at X01, where the target line is left out and the hints line is in
    // use, so one drawing shows both looks.
    const std::vector<Rgb> dimmed = litColours(Line::LineTarget);
    const std::vector<Rgb> shown = litColours(Line::LineHints);
    EXPECT_EQ(2u, dimmed.size()) << "the panel and the dimmed text";
    EXPECT_EQ(2u, shown.size()) << "the panel and the text";
    EXPECT_NE(dimmed, shown);
    destroy_bitmap(target);
}

}  // namespace

// Follows a player through the ways online and then through joining: Start is refused with a note,
// the address is typed, and Start goes through.
TEST(SetupPageTest, TheWayOnlineIsChosenAndWhereToMeetTypedOnItsLines)
{
    MatchSetup setup;
    setup.players[1].computer = true;
    SetupPage page = openPage(setup);
    goTo(page, Line::LineOnline);
    EXPECT_EQ("Online - no", page.text(Line::LineOnline));
    EXPECT_FALSE(page.available(Line::LineAddress));
    // The label of the address line depends on the way: a port for a host, an address for a
    // joiner, a relay for both kinds of room. The fifth step wraps to no, where the line still has
    // a text although it is not available.
    const struct {
        const char* online;
        const char* address;  // the address line, not selected
    } ways[] = {
        {"Online - host", "Port - 27960"},
        {"Online - join", "Address - "},
        {"Online - host a room", "Relay - "},
        {"Online - join a room", "Relay - "},
        {"Online - no", "Address - "},
    };
    for (const auto& way : ways) {
        page.handleKey(KEY_ENTER, 0);
        EXPECT_EQ(way.online, page.text(Line::LineOnline));
        EXPECT_EQ(way.address, page.text(Line::LineAddress));
    }
    // Joining: player 2 is this side's, named rather than the computer's level.
    page.handleKey(KEY_ENTER, 0);
    // Two steps from no pass host and stop at join.
    page.handleKey(KEY_ENTER, 0);
    EXPECT_EQ("Player 2 - online", page.text(Line::LinePlayer2));
    EXPECT_EQ("Name - Player 2", page.text(Line::LineOpponent));
    EXPECT_FALSE(page.available(Line::LinePlayer1));

    // Start without an address chooses its line and says what is missing.
    goTo(page, Line::LineStart);
    EXPECT_EQ(SetupCommand::None, page.handleKey(KEY_ENTER, 0));
    EXPECT_EQ(Line::LineAddress, page.selectedLine());
    EXPECT_EQ("type the host's address", page.note());
    // Only what an address holds is typed: the space, slash and quote are not.
    typeText(page, "127.0.0.1 /\":4000");
    // Typing clears the note, so the message does not stay once the player acts on it.
    EXPECT_EQ("", page.note());
    EXPECT_EQ("Address - 127.0.0.1:4000_", page.text(Line::LineAddress));
    EXPECT_EQ("127.0.0.1:4000", page.setup().online.address);
    goTo(page, Line::LineStart);
    EXPECT_EQ(SetupCommand::Start, page.handleKey(KEY_ENTER, 0));
}

TEST(SetupPageTest, AHostTypesItsPortInDigitsAndARoomItsCode)
{
    SetupPage page = openPage(onlineSetup(OnlineChoice::Way::Host));
    goTo(page, Line::LineAddress);
    // With nothing typed, the selected line shows just the cursor; the 27960 seen in the test
    // above appears only while the line is not selected.
    EXPECT_EQ("Port - _", page.text(Line::LineAddress));
    typeText(page, "4x0:0123");
    // The "x" and the colon are dropped and the field holds five digits, so of 4, 0, 0, 1, 2, 3
    // the last does not fit.
    EXPECT_EQ("40012", page.setup().online.port);
    for (int i = 0; i < 5; ++i)
        page.handleKey(KEY_BACKSPACE, 0);
    // Five digits fit the field, so 70000 can be typed; its range is checked only when Start is
    // chosen, and that sends the selection back to this line.
    typeText(page, "70000");
    goTo(page, Line::LineStart);
    EXPECT_EQ(SetupCommand::None, page.handleKey(KEY_ENTER, 0));
    EXPECT_EQ(Line::LineAddress, page.selectedLine());
    EXPECT_EQ("a port is from 1 to 65535", page.note());

    // A room at a relay: the relay's address first, then the code.
    goTo(page, Line::LineOnline);
    // From host, three steps pass join and host a room and stop at join a room.
    for (int i = 0; i < 3; ++i)
        page.handleKey(KEY_ENTER, 0);
    EXPECT_EQ("Online - join a room", page.text(Line::LineOnline));
    goTo(page, Line::LineAddress);
    typeText(page, "relay.example:5000");
    goTo(page, Line::LineStart);
    EXPECT_EQ(SetupCommand::None, page.handleKey(KEY_ENTER, 0));
    // The relay's address is now filled in, so the check gets past it and stops at the empty room
    // code.
    EXPECT_EQ(Line::LineRoom, page.selectedLine());
    EXPECT_EQ("type a room code", page.note());
    typeText(page, "club 7.a_b-");
    // The space and the dot are not taken, while letters, digits, the underscore and the hyphen
    // are.
    EXPECT_EQ("club7a_b-", page.setup().online.room);
    goTo(page, Line::LineStart);
    EXPECT_EQ(SetupCommand::Start, page.handleKey(KEY_ENTER, 0));
    // What the host way typed is kept for it.
    EXPECT_EQ("70000", page.setup().online.port);
}
