/*
 * Plays the game tick by tick with a planted pointer and planted keys, and checks the phase,
 * scores, tick counters and darts after each step. A throw takes two ticks, one with the button
 * down in the holder and one with it up over the pad; scores that would take long to reach are
 * planted instead. The later tests replace the mouse by a scripted source for the second player
 * and record what observers hear. Tick counts are exact throughout, so a change to when a counter
 * is set or lowered shows up in many tests at once.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "platform/timing.h"
#include "settings/settings.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"

namespace {

// The board point that the pad centre maps to is the bull; the pad is 160 wide at x 480
// and every pad pixel is three board pixels.
const int padCentreX = 560;
// A pad point maps to the board as 240 + 3 * (distance from the pad's centre). Pad x 600 is 40
// right of the centre and gives board x 240 + 120 = 360.
const int padCentreY = 320;
// A point in the holder, below the pad, whose rows end at 400: a button held here takes a dart.
const int holderX = 559;
const int holderY = 440;

class GameFlowTest : public GameFixture {
protected:
    // Grab in the holder, then let go over the pad point (x, y) in the next tick.
    void throwAt(int x, int y)
    {
        // The grab needs a tick of its own, because a dart has to be in hand before a release can
        // throw it. This works only with a window longer than one tick; a window of one would
        // throw from the holder in the first tick.
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }

    const Player& player(int i) const { return game.player(i); }
    // A score that play would take dozens of turns to reach.
    void standAt(int i, int score) { GameSeam(game).player(i).remaining = score; }
};

}  // namespace

TEST_F(GameFlowTest, StartsInTheMenuWithPlayerOneHoldingThreeDarts)
{
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(3, player(0).dartsLeft());
    // -1 means that no pause is running, which differs from 0, a pause that has run out but has
    // not yet passed the turn.
    EXPECT_EQ(-1, game.turnView().pauseTicks);
}

TEST_F(GameFlowTest, TakingADartOpensTheWindowWhichIsLoweredInTheSameTick)
{
    startNewGame();
    pointer(holderX, holderY, 1);
    tick();
    EXPECT_EQ(7, game.turnView().throwTicks);  // 50 / (2 + 4) = 8, less the tick that set it
    // Each of these ticks sets the window to 8 again and then lowers it, so it reads 7 every time.
    tick(3);
    EXPECT_EQ(7, game.turnView().throwTicks) << "a button held in the holder keeps the window full";
}

TEST_F(GameFlowTest, AnUnreleasedDartIsThrownInTheSeventhTickAfterItWasTaken)
{
    startNewGame();
    pointer(holderX, holderY, 1);
    tick();
    pointer(padCentreX, padCentreY, 1);  // over the pad, button still down
    // Away from the holder the window is no longer refilled: 7 after the grab, less these six
    // ticks, leaves 1, and the next tick brings it to 0 and throws.
    tick(6);
    EXPECT_EQ(1, game.turnView().throwTicks);
    EXPECT_EQ(3, player(0).dartsLeft());
    tick();
    EXPECT_EQ(0, game.turnView().throwTicks);
    EXPECT_EQ(2, player(0).dartsLeft());
    EXPECT_EQ(50, game.turnView().points);
}

// What a joiner of an online match does with the host's rules and rims: both players start
// again from the new starting score, and the board is painted by the new rims; its own
// board is painted again after the match.
TEST_F(GameFlowTest, TheSettingsRulesAndRimsTakenAfreshStartBothPlayersAgain)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);  // the bull
    // The score has to differ from a starting score, or the fresh start below could not be told
    // from no change.
    ASSERT_EQ(451, player(0).score());
    struct Case {
        int maxPoints;
        int doubleOut;
        int outerRim;
    };
    const Settings own = game.currentSettings();
    // The first case keeps the rims and changes only the rules; the second also moves the
    // outermost rim in by 7, so a board still using the old rims fails the comparison.
    const Case cases[] = {{301, 1, own.rims[5]}, {701, 0, own.rims[5] - 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxPoints);
        Settings hosts = own;
        hosts.maxPoints = c.maxPoints;
        hosts.doubleOut = c.doubleOut;
        hosts.rims[5] = c.outerRim;
        game.takeBoardAndRules(hosts);
        EXPECT_EQ(c.maxPoints, player(0).score());
        EXPECT_EQ(c.maxPoints, player(1).score());
        EXPECT_EQ(c.doubleOut != 0, game.turnView().rules.doubleOut);
        EXPECT_TRUE(std::equal(hosts.rims, hosts.rims + 6, game.boardRims()));
        EXPECT_EQ(c.maxPoints, game.currentSettings().maxPoints);
    }
    // After the match the joiner's own settings come back: the board and the rules, while
    // the scores stay as they stand.
    game.applySettings(own);
    EXPECT_TRUE(std::equal(own.rims, own.rims + 6, game.boardRims()));
    EXPECT_EQ(501, game.turnView().rules.maxPoints);
    // 701 is the starting score of the last case: applying settings changes the rules to 501 but
    // restarts nobody.
    EXPECT_EQ(701, player(0).score());
}

TEST_F(GameFlowTest, ReleaseOverThePadThrowsAtOnceAndCounts)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);  // the bull
    EXPECT_EQ(50, game.turnView().points);
    EXPECT_EQ(50, game.turnView().turnTotal);
    EXPECT_EQ(451, player(0).score());
    throwAt(padCentreX + 40, padCentreY);  // board (360, 240): triple 6
    EXPECT_EQ(18, game.turnView().points);
    EXPECT_EQ(68, game.turnView().turnTotal);
    EXPECT_EQ(433, player(0).score());
    EXPECT_EQ(1, player(0).dartsLeft());
    // One dart is left, so the turn goes on and no pause has begun.
    EXPECT_EQ(-1, game.turnView().pauseTicks);
}

TEST_F(GameFlowTest, AReleaseBelowThePadKeepsTheDartInHandUntilThePointerReachesThePad)
{
    startNewGame();
    pointer(holderX, holderY, 1);
    tick();
    pointer(600, 450, 0);  // released in the holder, below the pad's tested edge
    tick();
    EXPECT_NE(0, game.turnView().throwTicks);
    EXPECT_EQ(3, player(0).dartsLeft());
    pointer(padCentreX, padCentreY, 0);
    // This is only the second tick after the grab, so the window is still open; the pointer over
    // the pad with its button up is what throws.
    tick();
    EXPECT_EQ(0, game.turnView().throwTicks);
    EXPECT_EQ(50, game.turnView().points);
}

TEST_F(GameFlowTest, TheThirdDartStartsATwoSecondPauseAfterWhichTheTurnPasses)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    EXPECT_EQ(99, game.turnView().pauseTicks);  // 2 * 50, lowered once in the tick of the last dart
    EXPECT_EQ(351, player(0).score());

    pointer(holderX, holderY, 1);  // no dart can be taken during the pause
    tick();
    EXPECT_EQ(0, game.turnView().throwTicks);
    EXPECT_EQ(0, player(0).dartsLeft()) << "a turn never uses a fourth dart";
    // Takes the button out of the holder, so that it is not held there when the turn passes to the
    // next player.
    pointer(0, 0, 0);

    // The tick with the button held used one of the 99, and these 98 bring the pause to 0. The
    // turn still belongs to player one then and passes in the tick after.
    tick(98);
    EXPECT_EQ(0, game.turnView().pauseTicks);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    tick();
    EXPECT_EQ(-1, game.turnView().pauseTicks);
    EXPECT_EQ(1, game.turnView().currentPlayer);
    EXPECT_EQ(3, player(1).dartsLeft());
    EXPECT_EQ(0, game.turnView().points);
    EXPECT_EQ(0, game.turnView().turnTotal);
    // The darts are back in the holder for the next player. Positions are floats and homes whole
    // numbers, hence the casts.
    for (int i = 0; i < 3; ++i) {
        const Dart& dart = game.dart(i);
        EXPECT_EQ(dart.homeX, static_cast<int>(dart.x));
        EXPECT_EQ(dart.homeY, static_cast<int>(dart.y));
    }
}

// The window is fps / (difficulty + 4) in whole numbers: 50 / 7 gives 7, 5 / 5 gives 1 and 3 / 4
// gives 0.
struct WindowCase {
    int fps;
    int difficulty;
    int window;
};

// GameFlowTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ThrowWindowTest : public GameFlowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ThrowWindowTest, LastsFpsOverDifficultyPlusFourTicks)
{
    startNewGame();
    changeSettings(game, [this](Settings& s) {
        s.fps = GetParam().fps;
        s.difficulty = GetParam().difficulty;
    });
    pointer(holderX, holderY, 1);
    int ticks = 0;
    // This tick takes the dart and already lowers the window, so the loop counts one tick fewer
    // than the window: 7 for a window of 8. A window of 1 is used up here and one of 0 never
    // opens, so the loop is skipped for both.
    tick();
    pointer(700, 100, 1);  // off the pad: only the window can throw
    // The bound of 100 makes a window that never closes fail the test instead of hanging it.
    while (game.turnView().throwTicks != 0 && ticks < 100) {
        tick();
        ++ticks;
    }
    const int thrown = 3 - player(0).dartsLeft();
    if (GetParam().window == 0) {
        EXPECT_EQ(0, thrown) << "a window of 0 ticks takes no dart";
    } else {
        EXPECT_EQ(1, thrown);
        EXPECT_EQ(GetParam().window - 1, ticks);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ThrowWindowTest,
                         ::testing::Values(WindowCase{50, 0, 12}, WindowCase{50, 1, 10},
                                           WindowCase{50, 2, 8}, WindowCase{50, 3, 7},
                                           WindowCase{50, 4, 6}, WindowCase{5, 1, 1},
                                           WindowCase{3, 0, 0}));

TEST_F(GameFlowTest, AOneTickWindowThrowsWhereThePointerIsInTheHolder)
{
    startNewGame();
    changeSettings(game, [](Settings& s) {
        s.fps = 5;
        s.difficulty = 1;
    });
    pointer(600, 400, 1);  // the row under the pad: still over it, board (360, 480)
    // 5 / (1 + 4) = 1, so the dart is taken and thrown within this one tick, although the button
    // is still down.
    tick();
    EXPECT_EQ(2, player(0).dartsLeft());
    EXPECT_EQ(0, game.turnView().points);  // (360, 480) lies beyond the double ring
}

TEST_F(GameFlowTest, UnderDoubleInADartThatLeavesTheStartingScoreAddsNothingToTheTotal)
{
    startNewGame();
    // Set after "New game", which applies the menu's "no".
    changeSettings(game, [](Settings& s) { s.doubleIn = 1; });
    throwAt(padCentreX + 20, padCentreY);  // board (300, 240): single 6
    // The points show what the dart hit even when it does not count; the total and the score move
    // only once a double has been hit.
    EXPECT_EQ(6, game.turnView().points);
    EXPECT_EQ(0, game.turnView().turnTotal);
    EXPECT_EQ(501, player(0).score());
    throwAt(padCentreX + 73, padCentreY);  // board (459, 240): double 6
    EXPECT_EQ(12, game.turnView().points);
    EXPECT_EQ(12, game.turnView().turnTotal);
    EXPECT_EQ(489, player(0).score());
}

TEST_F(GameFlowTest, ABustSetsThePlayerBackAndEndsTheTurn)
{
    startNewGame();
    // Planted before the turn's first dart, so 60 is also the score that the bust below gives
    // back.
    standAt(0, 60);
    throwAt(padCentreX, padCentreY);  // 50 leaves 10
    EXPECT_EQ(10, player(0).score());
    throwAt(padCentreX, padCentreY);  // 50 more overshoots
    EXPECT_EQ(60, player(0).score());
    // The third dart is lost with the bust. The total still shows both darts, 100, although
    // neither counts, and the usual pause follows.
    EXPECT_EQ(0, player(0).dartsLeft());
    EXPECT_EQ(100, game.turnView().turnTotal);
    EXPECT_EQ(99, game.turnView().pauseTicks);
}

TEST_F(GameFlowTest, AWinShowsTheGameOverAndAKeyStartsANewGameForPlayerOne)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    // Ninety-nine ticks bring the pause to 0 and the hundredth passes the turn.
    tick(100);
    ASSERT_EQ(1, game.turnView().currentPlayer);
    standAt(1, 50);
    press(KEY_SPACE);  // typed during play: it ends the game-over wait in the next tick
    throwAt(padCentreX, padCentreY);

    EXPECT_EQ(Phase::GameOver, game.turnView().phase);
    // The tick of the winning dart leaves the key in the buffer; only the wait after it reads
    // keys.
    EXPECT_EQ(1u, pendingKeys.size());
    EXPECT_EQ(0, player(1).score());
    EXPECT_EQ(50, game.turnView().turnTotal)
        << "the winning dart counts before the result is shown";

    // The overlay went straight onto the screen: a 254 x 52 panel at (193, 214) with the
    // library font, blended over the final frame.
    const Rgb inside = colourAt(screen, 195, 216);
    // The back buffer still holds the final frame without the panel, so the blend can be worked
    // out from it: half the frame and half the panel's colour (128, 128, 144), with 2 allowed for
    // rounding.
    const Rgb frame = colourAt(game.backBuffer(), 195, 216);
    EXPECT_NEAR((frame.r + 128) / 2, inside.r, 2);
    EXPECT_NEAR((frame.g + 128) / 2, inside.g, 2);
    EXPECT_NEAR((frame.b + 144) / 2, inside.b, 2);
    // The panel covers x 193 to 446 and y 214 to 265. These four points lie one pixel outside its
    // left, top, right and bottom edges and must show the plain frame.
    EXPECT_EQ(colourAt(game.backBuffer(), 192, 216), colourAt(screen, 192, 216));
    EXPECT_EQ(colourAt(game.backBuffer(), 195, 213), colourAt(screen, 195, 213));
    EXPECT_EQ(colourAt(game.backBuffer(), 447, 216), colourAt(screen, 447, 216));
    EXPECT_EQ(colourAt(game.backBuffer(), 195, 266), colourAt(screen, 195, 266));
    const Rgb lastInside = colourAt(screen, 446, 265);
    EXPECT_NEAR((colourAt(game.backBuffer(), 446, 265).b + 144) / 2, lastInside.b, 2);

    tick();
    EXPECT_TRUE(pendingKeys.empty());
    EXPECT_EQ(Phase::Waiting, game.turnView().phase);
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(501, player(0).score());
    EXPECT_EQ(501, player(1).score());
    EXPECT_EQ(3, player(0).dartsLeft());
    EXPECT_EQ(0, game.turnView().turnTotal);
}

TEST_F(GameFlowTest, EscapeWithADartInHandKeepsItAndResumeGoesOnWhereItStood)
{
    startNewGame();
    pointer(holderX, holderY, 1);
    tick();
    pointer(700, 100, 1);
    // Off the pad nothing but the window can throw: 7 after the grab, less two ticks, is 5.
    tick(2);
    ASSERT_EQ(5, game.turnView().throwTicks);
    // Escape is read from Allegro's key state and not from the typed keys, so it is held down for
    // exactly one tick.
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(4, game.turnView().throwTicks) << "the play logic of the Escape tick still ran";
    tick(10);
    EXPECT_EQ(4, game.turnView().throwTicks) << "the window waits while the menu is shown";

    // The menu opens with its first entry, New game, selected, so the entry's number is also the
    // count of steps down to it.
    for (int i = 0; i < MainMenu::EntryResume; ++i)
        press(KEY_DOWN);
    press(KEY_ENTER);
    // The tick that closes the menu runs no play logic, so the window still stands at 4 and goes
    // on in the next one.
    tick();
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(3, player(0).dartsLeft()) << "Resume starts no new game";
    EXPECT_EQ(4, game.turnView().throwTicks);
    tick();
    EXPECT_EQ(3, game.turnView().throwTicks);
}

TEST_F(GameFlowTest, NewGameDuringAPauseCancelsIt)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    ASSERT_GT(game.turnView().pauseTicks, 0);
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    // New game is the selected entry when the menu opens, so Enter alone starts it.
    press(KEY_ENTER);
    tick();
    EXPECT_EQ(-1, game.turnView().pauseTicks);
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(501, player(0).score());
    EXPECT_EQ(3, player(0).dartsLeft());
}

TEST_F(GameFlowTest, EveryWaitingKeyReachesTheMenuInOneTickEvenAfterItClosed)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    ASSERT_EQ(451, player(0).score());
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    for (int i = 0; i < MainMenu::EntryResume; ++i)
        press(KEY_DOWN);
    press(KEY_ENTER);  // Resume, which selects "New game" again ...
    press(KEY_ENTER);  // ... so this one starts a new game
    // One tick works through the whole buffer and does not stop when Resume closes the menu. Had
    // the second Enter been left waiting, the score would still be 451.
    tick();
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(501, player(0).score());
    EXPECT_TRUE(pendingKeys.empty());
}

TEST_F(GameFlowTest, AnEnterTypedDuringPlayWaitsForTheMenu)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    press(KEY_ENTER);
    tick(5);
    EXPECT_EQ(1u, pendingKeys.size()) << "keys are not read during play";
    key[KEY_ESC] = 1;
    // A real key press both sets the key state and types a key, so this one waits in the buffer
    // behind the Enter.
    press(KEY_ESC);
    // This tick only opens the menu; the waiting keys are read from the next tick on, the Enter
    // first.
    tick();
    key[KEY_ESC] = 0;
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    tick();
    EXPECT_FALSE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(501, player(0).score()) << "the waiting Enter activated New game";
}

TEST_F(GameFlowTest, EscapeWhileTheMenuIsShownDoesNothing)
{
    key[KEY_ESC] = 1;
    press(KEY_ESC);
    // Three ticks with the key held, so neither a press nor its repetition may close the menu or
    // move the selection.
    tick(3);
    EXPECT_TRUE(game.turnView().phase == Phase::Menu);
    EXPECT_EQ(0, game.mainMenu().selected);
    EXPECT_FALSE(game.mainMenu().closed);
}

TEST_F(GameFlowTest, ExitEndsTheLoopAndStartsNoNewGame)
{
    startNewGame();
    throwAt(padCentreX, padCentreY);
    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    for (int i = 0; i < MainMenu::EntryExit; ++i)
        press(KEY_DOWN);
    press(KEY_ENTER);
    press(KEY_ENTER);
    // The result of update is what ends the loop, so it is called directly here and must be true.
    EXPECT_TRUE(game.update());
    // The first Enter activates Exit and stops the reading, so the second cannot reach New game,
    // which would have set the score back to 501.
    EXPECT_EQ(1u, pendingKeys.size()) << "keys after Exit stay in the buffer";
    EXPECT_EQ(451, player(0).score());
}

TEST_F(GameFlowTest, DuringTheGameOverWaitNoFrameCoversTheResultAndTheCloseButtonEndsTheRun)
{
    startNewGame();
    standAt(0, 50);
    throwAt(padCentreX, padCentreY);
    ASSERT_EQ(Phase::GameOver, game.turnView().phase);
    // A pixel that any frame shown over the result would overwrite.
    putpixel(screen, 1, 1, makecol(1, 2, 3));

    // With the close request already set, run works off the five waiting ticks and then returns,
    // so the test needs no timer.
    tickCount = 5;  // ticks that arrive while nobody presses a key
    closeRequested = true;
    game.run();
    // A global that would otherwise end the loop of a later test at once.
    closeRequested = false;

    EXPECT_EQ(0, tickCount.load()) << "every tick was worked off in its own pass";
    EXPECT_EQ(Phase::GameOver, game.turnView().phase) << "no key, no new game";
    EXPECT_EQ((Rgb{1, 2, 3}), colourAt(screen, 1, 1)) << "a frame was drawn over the result";

    // Leaving run did not end the wait itself: a key still starts the next game.
    press(KEY_ENTER);
    tick();
    EXPECT_EQ(Phase::Waiting, game.turnView().phase);
    EXPECT_EQ(501, player(0).score());
}

namespace {

// Plays back a list of pointers, one per call, and keeps what it was shown.
class ScriptedSource : public InputSource {
public:
    explicit ScriptedSource(std::vector<PointerInput> script) : script(std::move(script)) {}
    PointerInput pointer(const TurnView& view) override
    {
        // Stored as a copy, so the tests can look at each view as it stood when the call was made.
        seen.push_back(view);
        // Past its end the script repeats its last pointer. It must not be empty, as there would
        // be no entry to give.
        const PointerInput p = script[std::min(next, script.size() - 1)];
        ++next;
        return p;
    }
    std::vector<PointerInput> script;
    size_t next = 0;
    std::vector<TurnView> seen;
};

}  // namespace

TEST_F(GameFlowTest, ASourceThrowsForItsPlayerWhileTheMouseIsIgnored)
{
    // Button down in the holder to take a dart, carried to the pad's centre, let go one pixel to
    // the right, then idle at the corner.
    ScriptedSource second(
        {{600, 450, 1}, {padCentreX, padCentreY, 1}, {padCentreX + 1, padCentreY, 0}, {0, 0, 0}});
    game.setInputSource(1, &second);
    startNewGame();
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    tick(100);
    ASSERT_EQ(1, game.turnView().currentPlayer);
    EXPECT_TRUE(second.seen.empty()) << "asked only for its own player's ticks";

    pointer(holderX, holderY, 1);  // the mouse holds a dart in the holder all along
    tick();
    // The view is handed over before the tick acts on the pointer, so it still says Waiting while
    // the game already has the dart in hand after the tick.
    ASSERT_EQ(1u, second.seen.size());
    EXPECT_EQ(Phase::Waiting, second.seen[0].phase);
    EXPECT_EQ(1, second.seen[0].currentPlayer);
    EXPECT_EQ(3, second.seen[0].dartsLeft);
    EXPECT_EQ(351, second.seen[0].scores[0]);
    EXPECT_EQ(501, second.seen[0].rules.maxPoints);
    EXPECT_EQ(Phase::DartInHand, game.turnView().phase);

    tick();
    EXPECT_EQ(Phase::DartInHand, second.seen[1].phase);
    EXPECT_EQ(7, second.seen[1].throwTicks);
    // The dart in hand follows the source, one tick behind it.
    EXPECT_EQ(600, static_cast<int>(game.dart(2).x));
    EXPECT_EQ(450, static_cast<int>(game.dart(2).y));

    tick();
    EXPECT_EQ(2, player(1).dartsLeft());
    EXPECT_EQ(50, game.turnView().points) << "thrown where the source let go";
    // 560 comes from the second pointer and not the 561 of the release: the dart is thrown from
    // where it was last carried.
    EXPECT_EQ(padCentreX, static_cast<int>(game.dart(2).x));
    EXPECT_EQ(padCentreY, static_cast<int>(game.dart(2).y));

    // Three calls so far and five more make eight; the script has four entries, so its last one is
    // repeated.
    tick(5);
    EXPECT_EQ(8u, second.seen.size()) << "once per play tick";
    EXPECT_EQ(2, player(1).dartsLeft()) << "the mouse in the holder takes no dart for player 2";

    key[KEY_ESC] = 1;
    tick();
    key[KEY_ESC] = 0;
    // The Escape tick still ran the play logic and asked for the ninth time; these three ask for
    // nothing.
    tick(3);
    EXPECT_EQ(9u, second.seen.size()) << "not asked while the menu is shown";
}

namespace {

// Writes the events it hears as one line.
class Recorder : public MatchObserver {
public:
    void gameStarted(const X01Rules& rules) override
    {
        trace += "game " + std::to_string(rules.maxPoints) + (rules.doubleOut ? " do" : "") + ";";
    }
    // A dart is written as player.turn.dart, with players counted from 0 and turns and darts from
    // 1: "dart 1.1.2" is the second player's second dart of the first turn.
    void dartThrown(const DartEvent& d) override
    {
        darts.push_back(d);
        trace += "dart " + std::to_string(d.player) + "." + std::to_string(d.turn) + "." +
                 std::to_string(d.dart) + ";";
    }
    void turnEnded(int player) override { trace += "end " + std::to_string(player) + ";"; }
    void gameWon(int player) override { trace += "won " + std::to_string(player) + ";"; }

    std::string trace;
    std::vector<DartEvent> darts;
};

}  // namespace

TEST_F(GameFlowTest, ObserversHearEveryGameDartAndTurnInOrder)
{
    Recorder recorder;
    // Added before the game starts, or the first "game" event would be missed.
    game.addObserver(&recorder);
    startNewGame();
    throwAt(padCentreX, padCentreY);       // the bull
    throwAt(padCentreX + 40, padCentreY);  // board (360, 240): triple 6
    throwAt(padCentreX, padCentreY + 80);  // board (240, 480): off the board
    tick(100);
    standAt(1, 60);
    throwAt(padCentreX, padCentreY);  // 50 leaves 10
    throwAt(padCentreX, padCentreY);  // a bust ends the turn
    // A bust is followed by the same pause as a third dart, so a hundred ticks pass the turn here
    // too.
    tick(100);
    standAt(0, 50);
    throwAt(padCentreX, padCentreY);

    // A turn ends once whether it took three darts, two with a bust or one that won, and the end
    // of the winning turn is heard before the win.
    EXPECT_EQ("game 501;dart 0.1.1;dart 0.1.2;dart 0.1.3;end 0;dart 1.1.1;dart 1.1.2;end 1;"
              "dart 0.2.1;end 0;won 0;",
              recorder.trace);
    ASSERT_EQ(6u, recorder.darts.size());

    const DartEvent& treble = recorder.darts[1];
    // Board positions are reported from the centre in units of half the board's 480 pixels: (360 -
    // 240) / 240 = 0.5. The third dart at board y 480 gives 1 in the same way.
    EXPECT_FLOAT_EQ(0.5f, treble.boardX);
    EXPECT_FLOAT_EQ(0.0f, treble.boardY);
    EXPECT_EQ(18, treble.landing.points);
    EXPECT_EQ(3, treble.landing.multiplier);
    EXPECT_EQ(Ring::Triple, treble.landing.ring);
    EXPECT_EQ(6, treble.landing.sector);
    EXPECT_EQ(451, treble.scoreBefore);
    EXPECT_EQ(433, treble.scoreAfter);

    EXPECT_EQ(Ring::Miss, recorder.darts[2].landing.ring);
    EXPECT_FLOAT_EQ(1.0f, recorder.darts[2].boardY);

    const DartEvent& bust = recorder.darts[4];
    // The score after a bust is the one the turn began with, 60, and not the 10 left before this
    // dart.
    EXPECT_TRUE(bust.bust);
    EXPECT_EQ(10, bust.scoreBefore);
    EXPECT_EQ(60, bust.scoreAfter);
    EXPECT_FALSE(recorder.darts[3].bust);

    EXPECT_TRUE(recorder.darts[5].won);
    EXPECT_FALSE(recorder.darts[4].won);
    EXPECT_EQ(0, recorder.darts[5].scoreAfter);

    press(KEY_SPACE);
    tick();
    // "game 501;" is nine characters long, so this compares the last event alone.
    EXPECT_EQ("game 501;", recorder.trace.substr(recorder.trace.size() - 9)) << "the next game";
}
