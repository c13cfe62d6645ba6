#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/computer_play.h"
#include "app/game.h"
#include "loading/fonts.h"
#include "settings/settings.h"
#include "strategy/aim_planner.h"
#include "strategy/levels.h"
#include "support/game_fixture.h"

namespace {

// At 640 x 480 the pad is 160 wide at (480, 240) and its centre maps to the bull.
const int PAD_CENTRE_X = 560;
const int PAD_CENTRE_Y = 320;
const int HOLDER_X = 559;
const int HOLDER_Y = 440;
const int PAD_BOTTOM = 400;

// A computer's dart and how the tick that threw it began.
struct SeenDart {
    DartEvent event;
    int windowBefore = 0;  // the throw window as the tick began
    int tick = 0;          // ticks since the computer's turn began
};

class DartLog : public MatchObserver {
public:
    void dartThrown(const DartEvent& dart) override { darts.push_back(dart); }
    std::vector<DartEvent> darts;
};

class ComputerPlayTest : public GameFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game.addObserver(&log);
    }

    void playAgainst(int level, std::uint32_t seed)
    {
        Options options;
        options.computerLevel = level;
        // Kept to the end of the test: the game holds on to what each one registered.
        computers.emplace_back(new ComputerPlay(game, options, seed));
    }

    void resume()
    {
        for (int i = 0; i < MainMenu::EntryResume; ++i)
            press(KEY_DOWN);
        press(KEY_ENTER);
        tick();
        ASSERT_FALSE(game.turnView().phase == Phase::Menu);
    }

    // A turn of three bulls with the mouse, and the pause after it.
    void personThrowsBulls(int player = 0)
    {
        ASSERT_EQ(player, game.turnView().currentPlayer);
        for (int i = 0; i < 3; ++i) {
            pointer(HOLDER_X, HOLDER_Y, 1);
            tick();
            pointer(PAD_CENTRE_X, PAD_CENTRE_Y, 0);
            tick();
        }
        ASSERT_EQ(Phase::Pause, game.turnView().playPhase);
        tick(game.turnView().pauseTicks + 1);
        ASSERT_EQ(1 - player, game.turnView().currentPlayer);
    }

    // Ticks through the computer's turn until the turn is back with player 1, keeping its
    // darts; `during` runs before every tick.
    template <typename During>
    std::vector<SeenDart> computerTurn(During during)
    {
        std::vector<SeenDart> seen;
        const size_t before = log.darts.size();
        for (int t = 0; t < 5000 && game.turnView().currentPlayer == 1; ++t) {
            during(t);
            const int window = game.turnView().throwTicks;
            tick();
            if (log.darts.size() > before + seen.size())
                seen.push_back(SeenDart{log.darts.back(), window, t});
        }
        return seen;
    }

    std::vector<SeenDart> computerTurn()
    {
        return computerTurn([](int) {});
    }

    DartLog log;
    std::vector<std::unique_ptr<ComputerPlay>> computers;
};

double distance(double x0, double y0, double x1, double y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

}  // namespace

TEST_F(ComputerPlayTest, ThrowsThreeDartsAtItsAimAndGivesTheTurnBack)
{
    const int level = 5;
    playAgainst(level, 11);
    startNewGame();
    personThrowsBulls();

    // Where it should aim from 501: the best scoring point for its sigma (the treble 20).
    const AimPlanner planner(game.boardRims(), levelSigma(level));
    const Point2 aim = planner.scoringAim().point;
    bool overThePad = false;
    bool carried = false;
    const std::vector<SeenDart> darts = computerTurn([&](int) {
        if (game.turnView().playPhase != Phase::DartInHand)
            return;
        const Dart& inHand = game.dart(game.player(1).dartsLeft() - 1);
        carried = carried || static_cast<int>(inHand.x) != inHand.homeX;
        overThePad = overThePad || inHand.y < PAD_BOTTOM;
    });

    ASSERT_EQ(3u, darts.size());
    int scored = 0;
    for (const SeenDart& dart : darts) {
        EXPECT_EQ(1, dart.event.player);
        // Six sigma and the pad's three board pixels per pad pixel.
        EXPECT_LT(distance(aim.x, aim.y, dart.event.boardX, dart.event.boardY),
                  6 * levelSigma(level) + 0.02)
            << "landed at " << dart.event.boardX << ", " << dart.event.boardY;
        EXPECT_GT(dart.event.landing.points, 0);
        scored += dart.event.landing.points;
    }
    EXPECT_EQ(501 - scored, game.player(1).score());
    EXPECT_EQ(351, game.player(0).score());
    EXPECT_TRUE(carried) << "the dart in hand follows the computer's pointer";
    EXPECT_TRUE(overThePad) << "and is carried up onto the pad";
    EXPECT_EQ(0, game.turnView().currentPlayer);
    EXPECT_EQ(3, game.player(0).dartsLeft());
    EXPECT_EQ(Phase::Waiting, game.turnView().playPhase);
}

TEST_F(ComputerPlayTest, ThePersonsPressesOnTheHolderTakeNoDartDuringItsTurn)
{
    playAgainst(3, 5);
    startNewGame();
    personThrowsBulls();
    const std::vector<SeenDart> alone = computerTurn();

    // The same game again with the same seed, the person pressing on the holder throughout.
    game.newGame();
    log.darts.clear();
    playAgainst(3, 5);
    personThrowsBulls();
    const std::vector<SeenDart> pressed =
        computerTurn([](int t) { pointer(HOLDER_X + (t % 3) - 1, HOLDER_Y, t % 4 != 0 ? 1 : 0); });
    pointer(0, 0, 0);

    ASSERT_EQ(3u, alone.size());
    ASSERT_EQ(alone.size(), pressed.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].tick, pressed[i].tick) << "dart " << i;
        EXPECT_EQ(alone[i].event.boardX, pressed[i].event.boardX) << "dart " << i;
        EXPECT_EQ(alone[i].event.boardY, pressed[i].event.boardY) << "dart " << i;
    }
}

TEST_F(ComputerPlayTest, TheMenuFreezesItsThrowAndResumeGoesOnAsIfNothingHappened)
{
    playAgainst(3, 7);
    startNewGame();
    personThrowsBulls();
    const std::vector<SeenDart> reference = computerTurn();
    ASSERT_EQ(3u, reference.size());

    game.newGame();
    log.darts.clear();
    playAgainst(3, 7);
    personThrowsBulls();
    // Escape while the second dart is in hand, still in the holder: the play of the
    // Escape tick cannot let it go yet.
    bool opened = false;
    const std::vector<SeenDart> interrupted = computerTurn([&](int) {
        if (opened || log.darts.size() != 4 || game.turnView().playPhase != Phase::DartInHand ||
            game.dart(1).y < PAD_BOTTOM)
            return;
        opened = true;
        key[KEY_ESC] = 1;
        tick();
        key[KEY_ESC] = 0;
        ASSERT_TRUE(game.turnView().phase == Phase::Menu);

        const int window = game.turnView().throwTicks;
        const Dart& inHand = game.dart(game.player(1).dartsLeft() - 1);
        const float x = inHand.x;
        const float y = inHand.y;
        tick(3 * game.currentSettings().fps);
        EXPECT_EQ(window, game.turnView().throwTicks) << "the window waits with the menu";
        EXPECT_EQ(x, inHand.x) << "the dart in hand stays where it was";
        EXPECT_EQ(y, inHand.y);
        EXPECT_EQ(2, game.player(1).dartsLeft());
        EXPECT_EQ(4u, log.darts.size()) << "no dart is thrown under the menu";
        resume();
    });
    ASSERT_TRUE(opened);

    ASSERT_EQ(reference.size(), interrupted.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        EXPECT_EQ(reference[i].event.boardX, interrupted[i].event.boardX) << "dart " << i;
        EXPECT_EQ(reference[i].event.boardY, interrupted[i].event.boardY) << "dart " << i;
        EXPECT_EQ(reference[i].event.scoreAfter, interrupted[i].event.scoreAfter) << "dart " << i;
    }
    EXPECT_EQ(0, game.turnView().currentPlayer);
}

TEST_F(ComputerPlayTest, NewGameFromTheMenuPlaysAgainstTheSameComputer)
{
    playAgainst(2, 3);
    startNewGame();
    personThrowsBulls();
    computerTurn([&](int t) {
        if (t != 30)
            return;
        key[KEY_ESC] = 1;
        tick();
        key[KEY_ESC] = 0;
        startNewGame();  // "New game" is the menu's first line
    });
    EXPECT_EQ(501, game.player(0).score());
    EXPECT_EQ(501, game.player(1).score());
    EXPECT_EQ(0, game.turnView().currentPlayer);

    log.darts.clear();
    personThrowsBulls();
    EXPECT_EQ(3u, computerTurn().size());
}

// Where a 4 x 4 pointer of a colour of its own shows in the frame, or (-1, -1).
void findPointer(BITMAP* frame, int colour, int& x, int& y)
{
    for (y = 0; y < frame->h; ++y)
        for (x = 0; x < frame->w; ++x)
            if (getpixel(frame, x, y) == colour && getpixel(frame, x + 3, y + 3) == colour)
                return;
    x = y = -1;
}

TEST_F(ComputerPlayTest, ItsPointerIsSeenReachingForEachDartInTheHolder)
{
    BITMAP* const saved = cursorSprite;
    BITMAP* const sprite = create_bitmap(4, 4);
    const int colour = makecol(1, 254, 3);
    clear_to_color(sprite, colour);
    cursorSprite = sprite;

    playAgainst(3, 9);
    startNewGame();
    personThrowsBulls();
    pointer(100, 100, 0);  // the person's mouse, away from anything the computer does
    std::vector<int> reachedX;
    std::vector<int> reachedY;
    int x = -1;
    int y = -1;
    bool wasInHand = false;
    computerTurn([&](int) {
        const bool inHand = game.turnView().playPhase == Phase::DartInHand;
        if (inHand && !wasInHand) {
            // The frame before the dart was taken showed the pointer where it was taken.
            reachedX.push_back(x);
            reachedY.push_back(y);
        }
        wasInHand = inHand;
        game.draw();
        findPointer(game.backBuffer(), colour, x, y);
        if (inHand) {
            EXPECT_EQ(-1, x) << "the dart in hand is the pointer";
        } else {
            EXPECT_NE(100, x) << "the person's mouse is not shown in the computer's turn";
        }
    });
    cursorSprite = saved;
    destroy_bitmap(sprite);

    ASSERT_EQ(3u, reachedX.size());
    for (int i = 0; i < 3; ++i) {
        const Dart& taken = game.dart(2 - i);
        EXPECT_EQ(taken.homeX, reachedX[i]) << "dart " << i;
        EXPECT_EQ(taken.homeY, reachedY[i]) << "dart " << i;
    }
}

struct PaceCase {
    int fps;
    int difficulty;
};

class ComputerPaceTest : public ComputerPlayTest, public ::testing::WithParamInterface<PaceCase> {};

// The throw window is fps / (difficulty + 4) ticks: a dart that the window throws lands
// wherever the pointer happened to be, so the computer must always let go in time.
TEST_P(ComputerPaceTest, LetsGoWithinTheWindowAtAHumanPace)
{
    playAgainst(4, 2);
    startNewGame();
    changeSettings(game, [this](Settings& s) {
        s.fps = GetParam().fps;
        s.difficulty = GetParam().difficulty;
    });
    for (int turn = 0; turn < 3; ++turn) {
        personThrowsBulls();
        const std::vector<SeenDart> darts = computerTurn();
        ASSERT_EQ(3u, darts.size()) << "turn " << turn;
        int previous = 0;
        for (const SeenDart& dart : darts) {
            // A window that began the tick at 1 or less ran out in it.
            EXPECT_GE(dart.windowBefore, 2) << "turn " << turn << ", dart " << dart.event.dart;
            const double seconds = static_cast<double>(dart.tick - previous) / game.currentSettings().fps;
            EXPECT_GE(seconds, 0.5) << "turn " << turn << ", dart " << dart.event.dart;
            EXPECT_LE(seconds, 1.0) << "turn " << turn << ", dart " << dart.event.dart;
            previous = dart.tick;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ComputerPaceTest,
                         ::testing::Values(PaceCase{50, 0}, PaceCase{50, 1}, PaceCase{50, 2},
                                           PaceCase{50, 3}, PaceCase{50, 4}, PaceCase{30, 4},
                                           PaceCase{25, 4}, PaceCase{100, 4}, PaceCase{200, 0}));

TEST_F(ComputerPlayTest, WithoutALevelBothPlayersStayAtTheMouseAndTheFrameIsTheSame)
{
    startNewGame();
    game.draw();
    BITMAP* const plain = create_bitmap(SCREEN_W, SCREEN_H);
    blit(game.backBuffer(), plain, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    playAgainst(0, 1);
    game.draw();
    int differing = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            differing += getpixel(plain, x, y) != getpixel(game.backBuffer(), x, y);
    destroy_bitmap(plain);
    EXPECT_EQ(0, differing);

    personThrowsBulls();
    personThrowsBulls(1);  // player 2 at the mouse
    EXPECT_EQ(351, game.player(1).score());
}

TEST_F(ComputerPlayTest, TheLabelShowsBeneathTheScores)
{
    startNewGame();
    game.draw();
    BITMAP* const plain = create_bitmap(SCREEN_W, SCREEN_H);
    blit(game.backBuffer(), plain, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    playAgainst(3, 1);
    game.draw();
    int top = SCREEN_H, bottom = -1, left = SCREEN_W;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (getpixel(plain, x, y) != getpixel(game.backBuffer(), x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    destroy_bitmap(plain);
    ASSERT_GE(bottom, 0) << "the label shows";
    EXPECT_GE(left, SCREEN_H) << "in the strip right of the board";
    EXPECT_GE(top, 60) << "below the text score display";
    EXPECT_LT(bottom, 240) << "above the pad";
}
