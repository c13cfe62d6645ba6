// The setup page inside the game: opened with Tab over the menu, left with Escape, and its
// Start playing the page's setup in place of what the game was wired for.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "settings/settings.h"
#include "setup/setup_file.h"
#include "support/game_fixture.h"
#include "support/scripted_keys.h"

namespace {

const int PAD_CENTRE_X = 560;
const int PAD_CENTRE_Y = 320;
const int HOLDER_X = 559;
const int HOLDER_Y = 440;

class DartLog : public MatchObserver {
public:
    void dartThrown(const DartEvent& dart) override { darts.push_back(dart); }
    std::vector<DartEvent> darts;
};

class GameSetupTest : public GameFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game.addObserver(&log);
        setupPath = dir.path() + "/config/setup.ini";
    }

    void begin(const Options& options, const MatchSetup& offered = MatchSetup())
    {
        game.setOptions(options);
        game.beginSession();
        game.offerSetup(offered, setupPath);
    }

    void keys(std::initializer_list<int> scancodes)
    {
        for (int scancode : scancodes)
            press(scancode);
        tick();
    }

    // `downs` lines down from Start (past the lines the game leaves out), Enter there
    // `times` times, and back up to Start.
    void stepLine(int downs, int times = 1)
    {
        for (int i = 0; i < downs; ++i)
            press(KEY_DOWN);
        for (int i = 0; i < times; ++i)
            press(KEY_ENTER);
        for (int i = 0; i < downs; ++i)
            press(KEY_UP);
        tick();
    }

    void personThrowsBulls(bool practice = false)
    {
        const int player = game.turnView().currentPlayer;
        for (int i = 0; i < 3; ++i) {
            pointer(HOLDER_X, HOLDER_Y, 1);
            tick();
            pointer(PAD_CENTRE_X, PAD_CENTRE_Y, 0);
            tick();
        }
        ASSERT_EQ(Phase::Pause, game.turnView().playPhase);
        tick(game.turnView().pauseTicks + 1);
        ASSERT_EQ(practice ? player : 1 - player, game.turnView().currentPlayer);
    }

    // Darts player 2 throws by itself, the mouse at rest, within ten seconds of ticks.
    int dartsThrownUnaided()
    {
        pointer(0, 0, 0);
        const size_t before = log.darts.size();
        for (int t = 0; t < 500 && game.turnView().currentPlayer == 1; ++t)
            tick();
        return static_cast<int>(log.darts.size() - before);
    }

    DartLog log;
    std::string setupPath;
};

TEST_F(GameSetupTest, TabOpensThePageOverTheMenuAndEscapeLeavesTheMenuAsItWas)
{
    begin(Options());
    // The menu on "Double in", its option stepped to "yes" but not applied.
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    ASSERT_EQ(MainMenu::EntryDoubleIn, game.mainMenu().selected);
    const Settings before = game.currentSettings();

    keys({KEY_TAB});
    ASSERT_TRUE(game.setupPage().shown());
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(SetupPage::LineStart, game.setupPage().selectedLine());
    EXPECT_EQ("Game - X01 501 double in", game.setupPage().text(SetupPage::LineGame))
        << "the rules the menu shows, applied or not";
    // The page's own keys do not reach the menu.
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    EXPECT_TRUE(game.setupPage().setup().players[1].computer);
    EXPECT_EQ(MainMenu::EntryDoubleIn, game.mainMenu().selected);

    keys({KEY_ESC});
    EXPECT_FALSE(game.setupPage().shown());
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(MainMenu::EntryDoubleIn, game.mainMenu().selected);
    EXPECT_TRUE(game.mainMenu().items[MainMenu::EntryDoubleIn].highlighted);
    EXPECT_EQ(0, game.mainMenu().items[MainMenu::EntryDoubleIn].current);
    EXPECT_EQ(before.doubleIn, game.currentSettings().doubleIn);
    EXPECT_FALSE(game.mainMenu().closed);
    // The page keeps what was chosen on it for the next Tab, and nothing was saved.
    keys({KEY_TAB});
    EXPECT_TRUE(game.setupPage().setup().players[1].computer);
    EXPECT_EQ(MatchSetup(), SetupFile::load(setupPath));
}

TEST_F(GameSetupTest, NewGameFromTheMenuPlaysWhatTheOptionsAskedForWhateverThePageHolds)
{
    begin(Options());
    keys({KEY_TAB});
    stepLine(2);  // the computer, on the page only
    keys({KEY_ESC});
    startNewGame();
    EXPECT_EQ(0, game.currentOptions().computerLevel);
    ASSERT_NO_FATAL_FAILURE(personThrowsBulls());
    EXPECT_EQ(0, dartsThrownUnaided()) << "player 2 is still a person";
}

TEST_F(GameSetupTest, StartPlaysThePagesSetupAndKeepsIt)
{
    begin(Options());
    keys({KEY_TAB});
    stepLine(2);  // the computer at level 3
    // Ann for player 1: the default name rubbed out first.
    press(KEY_DOWN);
    for (int i = 0; i < 8; ++i)
        press(KEY_BACKSPACE);
    for (char c : std::string("Ann"))
        pendingKeys.push_back(c);
    press(KEY_UP);
    keys({KEY_ENTER});

    EXPECT_FALSE(game.setupPage().shown());
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(3, game.currentOptions().computerLevel);
    EXPECT_EQ("Ann", game.currentOptions().playerNames[0]);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(0, game.mainMenu().selected) << "the menu opens on New game again";

    ASSERT_NO_FATAL_FAILURE(personThrowsBulls());
    EXPECT_EQ(3, dartsThrownUnaided()) << "the computer throws player 2's turn";
    EXPECT_EQ(0, game.turnView().currentPlayer);

    const MatchSetup kept = SetupFile::load(setupPath);
    EXPECT_EQ(game.setupPage().setup(), kept);
    EXPECT_TRUE(kept.players[1].computer);
    EXPECT_EQ("Ann", kept.players[0].name);
}

TEST_F(GameSetupTest, StartTakesTheComputerAndPracticeOutAgain)
{
    Options computer;
    computer.computerLevel = 2;
    MatchSetup practice;
    practice.game = GameChoice::indexOf("practice");
    begin(computer, practice);

    keys({KEY_TAB, KEY_ENTER});
    EXPECT_TRUE(game.practising());
    EXPECT_EQ(0, game.currentOptions().computerLevel);
    EXPECT_EQ("T20", game.currentOptions().practiceTarget);
    ASSERT_NO_FATAL_FAILURE(personThrowsBulls(true));
    EXPECT_EQ(501, game.player(0).score()) << "practice: the score never changes";

    // Back to the two-person game: no practice, and no computer left behind.
    game.showMenu();
    keys({KEY_TAB});
    // Down past player 1 to "Game", on past Cricket and the three solo games; with X01
    // back, player 2's lines are there again on the way up to Start.
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_UP,
          KEY_UP, KEY_UP, KEY_UP});
    EXPECT_EQ("Game - X01 501", game.setupPage().text(SetupPage::LineGame));
    EXPECT_EQ(SetupPage::LineStart, game.setupPage().selectedLine());
    keys({KEY_ENTER});
    EXPECT_FALSE(game.practising());
    EXPECT_EQ(0, game.currentOptions().computerLevel);
    ASSERT_NO_FATAL_FAILURE(personThrowsBulls());
    EXPECT_EQ(0, dartsThrownUnaided());
}

TEST_F(GameSetupTest, StartAppliesTheMenusRulesAsNewGameDoes)
{
    begin(Options());
    keys({KEY_DOWN, KEY_ENTER, KEY_ENTER});  // "Game type" from 501 to 901
    keys({KEY_TAB});
    stepLine(5, 2);  // "Legs" (the target left out) to 3
    keys({KEY_ENTER});
    EXPECT_EQ(901, game.currentSettings().maxPoints);
    EXPECT_EQ(901, game.player(0).score());
    EXPECT_EQ(3, game.matchScore().format().legs);
}

TEST_F(GameSetupTest, APageNotLaidOutIsNotOpened)
{
    Game bare;
    bare.offerSetup(MatchSetup(), "");
    EXPECT_FALSE(bare.setupPage().valid());
    EXPECT_TRUE(game.setupPage().valid());
}

// A solo game's Start on the page plays it for player 1 alone, without the page's computer,
// and keeps it in setup.ini for next time.
TEST_F(GameSetupTest, StartPlaysASoloGameForPlayer1Alone)
{
    MatchSetup solo;
    solo.players[1].computer = true;
    solo.game = GameChoice::indexOf("bobs-27");
    begin(Options(), solo);

    keys({KEY_TAB, KEY_ENTER});
    EXPECT_EQ(GameKind::Bobs27, game.currentOptions().game);
    EXPECT_EQ(0, game.currentOptions().computerLevel);
    EXPECT_EQ(27, game.turnView().scores[0]);
    ASSERT_NO_FATAL_FAILURE(personThrowsBulls(true));
    EXPECT_EQ(25, game.turnView().scores[0]) << "three bulls at D1: 2 off";
    EXPECT_EQ(0, dartsThrownUnaided());
    EXPECT_EQ("bobs-27", std::string(SetupFile::load(setupPath).gameChoice().key));
}

}  // namespace

// A replayed session's Start online stays on the page saying why: the recording ended
// there, since the other side's darts could not be played back. Nothing waits meanwhile.
TEST_F(GameSetupTest, AReplayedSessionsStartOnlineStaysOnThePage)
{
    Options replayed;
    replayed.replaying = true;
    MatchSetup online;
    online.online.way = OnlineChoice::Way::Host;
    begin(replayed, online);
    keys({KEY_TAB});
    ASSERT_TRUE(game.setupPage().shown());
    keys({KEY_ENTER});
    EXPECT_TRUE(game.setupPage().shown());
    EXPECT_EQ(Options::Online::None, game.currentOptions().online);
    EXPECT_NE(std::string::npos, game.setupPage().note().find("no online match"))
        << game.setupPage().note();
}
