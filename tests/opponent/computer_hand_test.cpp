#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/pad_mapping.h"
#include "opponent/computer_hand.h"
#include "rules/scoring.h"
#include "scene/dart.h"
#include "scene/pad.h"
#include "support/headless.h"

namespace {

// The pad and the resting darts placed as the game places them on a screen.
struct Scene {
    Scene(int w, int h)
    {
        const int strip = w - h;
        pad.reset(new Pad(h, (5 * h - 3 * w) / 2, strip));
        const int third = strip / 3;
        for (int i = 0; i < 3; ++i)
            darts[i].setHome(h + ((2 * i + 1) * third) / 2, h - strip / 4);
    }
    std::unique_ptr<Pad> pad;
    Dart darts[3];
};

const double PI = 3.14159265358979;
const TargetPoint BULL = {0.0, 0.0};
const TargetPoint TREBLE_20 = {0.0, -0.505};
// Sector 16 is centred at 144 degrees, clockwise from the right; the double ring at 90.5 %.
const TargetPoint DOUBLE_16 = {0.905 * std::cos(144.0 * PI / 180.0),
                               0.905 * std::sin(144.0 * PI / 180.0)};

AimFunction fixedAim(TargetPoint aim)
{
    return [aim](const TurnView&) { return aim; };
}

struct Throw {
    int cycleStart = 0;  // first tick the hand was asked for this dart
    int pressTick = -1;  // first tick with the button down in the holder area
    PointerInput press;
    int lastHolderTick = -1;
    int throwTick = 0;
    bool released = false;  // false: the window ran out
    int windowLeft = 0;     // the window after the throw tick's count
    int boardX = 0, boardY = 0;
    PointerInput at;
};

struct Traced {
    bool asked = false;
    PointerInput pointer;
};

// The throw part of the turn flow, tick by tick, for the computer's turns (the pause and
// the other player's turn do not ask it), against the real Pad through the library's
// mouse variables.
class Table {
public:
    Table(int w, int h, int fps, int difficulty) : window(fps / (difficulty + 4))
    {
        startHeadless(w, h, 32);
        scene.reset(new Scene(w, h));
        pad = scene->pad.get();
        layout = handLayoutOf(*pad, scene->darts, SCREEN_H, SCREEN_W, SCREEN_H);
        view.fps = fps;
        view.currentPlayer = 1;
        view.dartsLeft = 3;
        view.phase = Phase::Waiting;
        view.scores[0] = view.scores[1] = 501;
    }
    ~Table() { mouse_x = mouse_y = mouse_b = 0; }

    void tick(ComputerHand& hand)
    {
        Traced traced;
        if (pause >= 0) {
            if (--pause < 0) {
                view.dartsLeft = 3;
                view.phase = Phase::Waiting;
                throwStart = ticks + 1;
            }
        } else {
            traced.asked = true;
            traced.pointer = hand.pointer(view);
            throwPart(traced.pointer);
        }
        trace.push_back(traced);
        ++ticks;
    }

    // Ticks with the menu shown: nothing is asked and nothing moves.
    void menu(int count)
    {
        for (int i = 0; i < count; ++i) {
            trace.push_back(Traced());
            ++ticks;
        }
    }

    void play(ComputerHand& hand, size_t darts, int limit = 1000000)
    {
        for (int i = 0; i < limit && throws.size() < darts; ++i)
            tick(hand);
    }

    int radius() const { return layout.boardSize >> 1; }
    double landingX(const Throw& t) const { return (t.boardX - radius()) / double(radius()); }
    double landingY(const Throw& t) const { return (t.boardY - radius()) / double(radius()); }

    std::vector<PointerInput> asked() const
    {
        std::vector<PointerInput> out;
        for (const Traced& t : trace)
            if (t.asked)
                out.push_back(t.pointer);
        return out;
    }

    int window;
    std::unique_ptr<Scene> scene;
    Pad* pad = nullptr;
    HandLayout layout;
    TurnView view;
    std::vector<Throw> throws;
    std::vector<Traced> trace;  // one per tick
    std::set<size_t> busts;     // throw counts after which the turn ends at once

private:
    void throwPart(const PointerInput& p)
    {
        if (p.buttons != 0 && pad->inHolderArea(p)) {
            throwTicks = window;
            if (current.pressTick < 0) {
                current.pressTick = ticks;
                current.press = p;
            }
            current.lastHolderTick = ticks;
        }
        if (throwTicks != 0) {
            --throwTicks;
            int bx = 0, by = 0;
            const bool released = pad->aim(p, bx, by);
            if (released || throwTicks == 0) {
                current.cycleStart = throwStart;
                current.throwTick = ticks;
                current.released = released;
                current.windowLeft = throwTicks;
                current.boardX = bx;
                current.boardY = by;
                current.at = p;
                throws.push_back(current);
                current = Throw();
                throwTicks = 0;
                throwStart = ticks + 1;
                --view.dartsLeft;
                if (busts.count(throws.size()) != 0)
                    view.dartsLeft = 0;
                if (view.dartsLeft == 0)
                    pause = 2 * view.fps;
            }
        }
        view.throwTicks = throwTicks;
        view.phase = throwTicks != 0 ? Phase::DartInHand : Phase::Waiting;
    }

    int throwTicks = 0;
    int pause = -1;
    int ticks = 0;
    int throwStart = 0;
    Throw current;
};

struct Setting {
    int w, h, fps, difficulty;
};

::testing::Message describe(const Setting& s)
{
    return ::testing::Message() << s.w << "x" << s.h << " fps " << s.fps << " difficulty "
                                << s.difficulty;
}

// Windows from 3 ticks (25 fps, difficulty 4) to 50 (200 fps, difficulty 0), 4:3 and wide
// screens, a pad much smaller and one bigger than the board.
const Setting settingsTable[] = {
    {640, 480, 50, 0},  {640, 480, 50, 2},   {640, 480, 50, 4}, {800, 600, 50, 4},
    {1280, 720, 50, 3}, {1024, 768, 60, 2},  {640, 480, 25, 4}, {640, 480, 30, 0},
    {640, 480, 100, 4}, {1280, 720, 200, 0}, {500, 480, 50, 4}, {1100, 480, 50, 1},
};

class ComputerHandTest : public ::testing::Test {
protected:
    TempWorkDir dir;  // no pad picture: the pad's grey stand-in
};

TEST_F(ComputerHandTest, takesEachDartInTheHolderAndLetsGoOverThePadBeforeTheWindowEnds)
{
    for (const Setting& s : settingsTable) {
        SCOPED_TRACE(describe(s));
        Table table(s.w, s.h, s.fps, s.difficulty);
        ASSERT_GE(table.window, 3);
        ComputerHand hand(table.layout, fixedAim(TREBLE_20), 0.0, std::mt19937(1));
        table.play(hand, 6);
        ASSERT_EQ(table.throws.size(), 6u);
        for (size_t i = 0; i < table.throws.size(); ++i) {
            const Throw& t = table.throws[i];
            SCOPED_TRACE(testing::Message() << "dart " << i);
            const int inHand = 2 - int(i % 3);  // darts[2], then [1], then [0]
            EXPECT_EQ(t.press.x, table.layout.restX[inHand]);
            EXPECT_EQ(t.press.y, table.layout.restY[inHand]);
            // Pressed on the dart, not dragged into the holder with the button down.
            ASSERT_GT(t.pressTick, t.cycleStart);
            EXPECT_EQ(table.trace[t.pressTick - 1].pointer.buttons, 0);
            // Held down from the press until the release.
            for (int k = t.pressTick; k < t.throwTick; ++k)
                EXPECT_NE(table.trace[k].pointer.buttons, 0) << "tick " << k;
            EXPECT_TRUE(t.released);
            EXPECT_GE(t.windowLeft, 1);
            if (table.window >= 3 + HAND_WINDOW_MARGIN) {
                EXPECT_GE(t.windowLeft, 1 + HAND_WINDOW_MARGIN);
            }
            // Over the pad, which counts its right and bottom edges (the right one is a pixel
            // past the screen's).
            EXPECT_LE(t.at.x - table.layout.padX, table.layout.padSize);
            EXPECT_LE(t.at.y - table.layout.padY, table.layout.padSize);
            EXPECT_GE(t.at.x, 0);
            EXPECT_LE(t.at.x, s.w);
            EXPECT_LT(t.at.y, s.h);
        }
    }
}

TEST_F(ComputerHandTest, theReleasePointMapsToTheAimAsNearlyAsThePadAllows)
{
    const Setting geometries[] = {
        {640, 480, 50, 4}, {800, 600, 50, 2}, {1280, 720, 50, 0}, {1280, 800, 50, 1}};
    const TargetPoint aims[] = {BULL, TREBLE_20, DOUBLE_16, {0.31, 0.27}, {-0.777, 0.123}};
    for (const Setting& s : geometries) {
        for (const TargetPoint& aim : aims) {
            SCOPED_TRACE(describe(s) << " aim " << aim.x << "," << aim.y);
            Table table(s.w, s.h, s.fps, s.difficulty);
            ComputerHand hand(table.layout, fixedAim(aim), 0.0, std::mt19937(7));
            table.play(hand, 3);
            ASSERT_EQ(table.throws.size(), 3u);
            const int radius = table.radius();
            const double targetX = radius + aim.x * radius;
            const double targetY = radius + aim.y * radius;
            // A pad pixel spans up to ceil(board / pad) board pixels: the nearest reachable
            // point is within half of that, and within one board pixel on wide screens.
            const int size = table.layout.padSize;
            const double allowed = std::max(1.0, std::ceil(double(s.h) / size) / 2.0);
            for (const Throw& t : table.throws) {
                EXPECT_LE(std::fabs(t.boardX - targetX), allowed);
                EXPECT_LE(std::fabs(t.boardY - targetY), allowed);
                // No pixel of the pad would have come nearer.
                double bestX = 1e9, bestY = 1e9;
                for (int d = -size; d <= size; ++d) {
                    bestX = std::min(bestX, std::fabs(padToBoard(d, s.h, size) - targetX));
                    bestY = std::min(bestY, std::fabs(padToBoard(d, s.h, size) - targetY));
                }
                EXPECT_DOUBLE_EQ(std::fabs(t.boardX - targetX), bestX);
                EXPECT_DOUBLE_EQ(std::fabs(t.boardY - targetY), bestY);
            }
        }
    }
}

TEST_F(ComputerHandTest, everyDartTakesHalfASecondToASecondWithAPauseBeforeIt)
{
    for (const Setting& s : settingsTable) {
        SCOPED_TRACE(describe(s));
        Table table(s.w, s.h, s.fps, s.difficulty);
        ComputerHand hand(table.layout, fixedAim(BULL), 0.0, std::mt19937(3));
        table.play(hand, 9);
        ASSERT_EQ(table.throws.size(), 9u);
        const int still = std::max(1, s.fps / 10);
        for (const Throw& t : table.throws) {
            const double seconds = (t.throwTick - t.cycleStart + 1) / double(s.fps);
            EXPECT_GE(seconds, 0.5);
            EXPECT_LE(seconds, 1.0);
            // A still hand with the button up for at least a tenth of a second first,
            // wherever the last dart left it.
            for (int k = 0; k < still; ++k) {
                const Traced& p = table.trace[size_t(t.cycleStart + k)];
                ASSERT_TRUE(p.asked);
                EXPECT_EQ(p.pointer.buttons, 0);
                if (t.cycleStart > 0 && table.trace[size_t(t.cycleStart - 1)].asked) {
                    EXPECT_EQ(p.pointer.x, table.trace[size_t(t.cycleStart - 1)].pointer.x);
                    EXPECT_EQ(p.pointer.y, table.trace[size_t(t.cycleStart - 1)].pointer.y);
                }
            }
        }
    }
}

TEST_F(ComputerHandTest, carriesTheDartUpAlongAVisiblePath)
{
    const TargetPoint aims[] = {BULL, TREBLE_20, DOUBLE_16, {-0.9, -0.9}, {0.9, 0.9}};
    for (const TargetPoint& aim : aims) {
        const Setting s = {640, 480, 50, 2};
        SCOPED_TRACE(describe(s) << " aim " << aim.x << "," << aim.y);
        Table table(s.w, s.h, s.fps, s.difficulty);
        ComputerHand hand(table.layout, fixedAim(aim), 0.0, std::mt19937(5));
        table.play(hand, 3);
        ASSERT_EQ(table.throws.size(), 3u);
        const int holderTop = table.layout.padY + table.layout.padSize;
        for (const Throw& t : table.throws) {
            std::set<std::pair<int, int>> seen;
            for (int k = t.cycleStart + 1; k <= t.throwTick; ++k) {
                const PointerInput& a = table.trace[size_t(k - 1)].pointer;
                const PointerInput& b = table.trace[size_t(k)].pointer;
                seen.insert({b.x, b.y});
                // Up from the press on; only the last stretch out of the holder area
                // may be quick, since the window limits it.
                if (k > t.pressTick) {
                    EXPECT_LE(b.y, a.y) << "tick " << k;
                }
                if (b.y >= holderTop || b.buttons == 0 || a.buttons == 0) {
                    EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), table.layout.padSize / 3.0)
                        << "tick " << k;
                }
            }
            EXPECT_GE(seen.size(), 15u);
        }
    }
}

TEST_F(ComputerHandTest, aLandingFarOffTheBoardIsStillLetGoAndMisses)
{
    // 1280 x 720 puts the pad's top above the screen; 640 x 480 keeps it whole.
    const Setting geometries[] = {{640, 480, 50, 4}, {1280, 720, 50, 4}};
    const TargetPoint aims[] = {{1.3, 0.0},  {0.0, 1.3},    {-1.3, 0.0},
                                {0.0, -1.3}, {40.0, -40.0}, {0.0, 1.02}};
    const int rims[6] = {3, 7, 48, 53, 88, 93};
    for (const Setting& s : geometries) {
        for (const TargetPoint& aim : aims) {
            SCOPED_TRACE(describe(s) << " aim " << aim.x << "," << aim.y);
            Table table(s.w, s.h, s.fps, s.difficulty);
            ComputerHand hand(table.layout, fixedAim(aim), 0.0, std::mt19937(8));
            table.play(hand, 3);
            ASSERT_EQ(table.throws.size(), 3u);
            for (const Throw& t : table.throws) {
                EXPECT_TRUE(t.released);
                EXPECT_GE(percentDistance(t.boardX, t.boardY, table.radius()), 100);
                EXPECT_EQ(scoreLanding(t.boardX, t.boardY, table.radius(), rims).ring, Ring::Miss);
                // On the aim's side of the board.
                EXPECT_GT((table.landingX(t)) * aim.x + (table.landingY(t)) * aim.y, 0.0);
            }
        }
    }
}

TEST_F(ComputerHandTest, windowsTooShortToCarryStillThrowEveryDart)
{
    // A window of 2 leaves one tick out of the holder; one of 1 throws in the tick of the
    // press, from the holder (off the board). The hand must go on to the next dart.
    const Setting shortWindows[] = {{640, 480, 12, 2}, {640, 480, 5, 1}};
    for (const Setting& s : shortWindows) {
        SCOPED_TRACE(describe(s));
        Table table(s.w, s.h, s.fps, s.difficulty);
        ComputerHand hand(table.layout, fixedAim(TREBLE_20), 0.0, std::mt19937(9));
        table.play(hand, 6, 10000);
        ASSERT_EQ(table.throws.size(), 6u);
        for (const Throw& t : table.throws)
            EXPECT_LE(t.throwTick - t.cycleStart + 1, 2 * s.fps);
    }
}

TEST_F(ComputerHandTest, aTurnCutShortByABustIsFollowedByAFullOne)
{
    // Every turn busts on its first dart, so each turn starts with the same three darts
    // left that the last dart started with.
    Table table(640, 480, 50, 2);
    table.busts = {1, 2, 3, 4};
    ComputerHand hand(table.layout, fixedAim(TREBLE_20), 0.0, std::mt19937(13));
    table.play(hand, 6, 5000);
    ASSERT_EQ(table.throws.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const int inHand = i < 4 ? 2 : 2 - int(i - 4);
        EXPECT_EQ(table.throws[i].press.x, table.layout.restX[inHand]) << i;
        EXPECT_TRUE(table.throws[i].released) << i;
    }
}

TEST_F(ComputerHandTest, withNoWindowAtAllItKeepsReachingForTheDart)
{
    // 3 ticks a second at difficulty 0: a window of 0, so no press takes a dart.
    Table table(640, 480, 3, 0);
    ComputerHand hand(table.layout, fixedAim(BULL), 0.0, std::mt19937(6));
    int presses = 0;
    for (int i = 0; i < 300; ++i) {
        table.tick(hand);
        const size_t n = table.trace.size();
        presses += n >= 2 && table.trace[n - 1].pointer.buttons != 0 &&
                   table.trace[n - 2].pointer.buttons == 0;
    }
    EXPECT_TRUE(table.throws.empty());
    EXPECT_GT(presses, 10);
}

TEST_F(ComputerHandTest, aDartAlreadyInHandIsLetGoAtOnceOverTheAim)
{
    // For instance when the hand takes over in the middle of a throw.
    Table table(640, 480, 50, 2);
    ComputerHand hand(table.layout, fixedAim(BULL), 0.0, std::mt19937(6));
    TurnView view = table.view;
    view.phase = Phase::DartInHand;
    view.throwTicks = 5;
    const PointerInput p = hand.pointer(view);
    EXPECT_EQ(p.buttons, 0);
    EXPECT_EQ(padToBoard(p.x - table.layout.padX, 480, 160), 240);
    EXPECT_EQ(padToBoard(p.y - table.layout.padY, 480, 160), 240);
}

TEST_F(ComputerHandTest, standsStillWhileTheGameDoesNotAskIt)
{
    const Setting s = {640, 480, 50, 4};
    Table steady(s.w, s.h, s.fps, s.difficulty);
    ComputerHand steadyHand(steady.layout, fixedAim(TREBLE_20), 0.15, std::mt19937(21));
    steady.play(steadyHand, 6);

    // The same game with the menu opened again and again, also with a dart in hand.
    Table interrupted(s.w, s.h, s.fps, s.difficulty);
    ComputerHand hand(interrupted.layout, fixedAim(TREBLE_20), 0.15, std::mt19937(21));
    int inHandMenus = 0;
    for (int i = 0; interrupted.throws.size() < 6 && i < 100000; ++i) {
        if (i % 7 == 3) {
            if (interrupted.view.phase == Phase::DartInHand)
                ++inHandMenus;
            interrupted.menu(40);
        }
        interrupted.tick(hand);
    }
    EXPECT_GT(inHandMenus, 0);
    ASSERT_EQ(interrupted.throws.size(), 6u);
    const std::vector<PointerInput> a = steady.asked();
    const std::vector<PointerInput> b = interrupted.asked();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].buttons, b[i].buttons) << i;
    }
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(interrupted.throws[i].released);
        EXPECT_EQ(interrupted.throws[i].boardX, steady.throws[i].boardX);
        EXPECT_EQ(interrupted.throws[i].boardY, steady.throws[i].boardY);
    }
}

TEST_F(ComputerHandTest, aViewOutsidePlayLeavesTheHandWhereItWas)
{
    const Setting s = {640, 480, 50, 2};
    Table table(s.w, s.h, s.fps, s.difficulty);
    ComputerHand hand(table.layout, fixedAim(BULL), 0.0, std::mt19937(2));
    for (int i = 0; i < 30; ++i)
        table.tick(hand);
    const PointerInput before = table.asked().back();
    for (Phase phase : {Phase::Menu, Phase::Pause, Phase::GameOver}) {
        TurnView other = table.view;
        other.phase = phase;
        for (int i = 0; i < 20; ++i) {
            const PointerInput p = hand.pointer(other);
            EXPECT_EQ(p.x, before.x);
            EXPECT_EQ(p.y, before.y);
            EXPECT_EQ(p.buttons, before.buttons);
        }
    }
    // And play goes on as if they had not been there.
    Table steady(s.w, s.h, s.fps, s.difficulty);
    ComputerHand steadyHand(steady.layout, fixedAim(BULL), 0.0, std::mt19937(2));
    steady.play(steadyHand, 3);
    table.play(hand, 3);
    ASSERT_EQ(table.throws.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(table.throws[i].throwTick, steady.throws[i].throwTick);
}

// Landings in board radii, each game played on its own screen (the pad reads its size).
std::vector<std::pair<double, double>> landings(int w, int h, double sigma, unsigned seed,
                                                size_t darts)
{
    Table table(w, h, 50, 2);
    ComputerHand hand(table.layout, fixedAim(TREBLE_20), sigma, std::mt19937(seed));
    table.play(hand, darts);
    std::vector<std::pair<double, double>> out;
    for (const Throw& t : table.throws)
        out.push_back({table.landingX(t), table.landingY(t)});
    return out;
}

TEST_F(ComputerHandTest, theErrorIsInBoardRadiiSoItPlaysTheSameOnEveryScreen)
{
    const auto small = landings(640, 480, 0.1, 11, 30);
    const auto wide = landings(1280, 720, 0.1, 11, 30);
    ASSERT_EQ(small.size(), 30u);
    ASSERT_EQ(wide.size(), 30u);
    // Apart from the pad's steps: 3 board pixels of a radius of 240, 2 of 360.
    const double quantum = 1.5 / 240.0 + 1.0 / 360.0;
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_NEAR(small[i].first, wide[i].first, quantum) << i;
        EXPECT_NEAR(small[i].second, wide[i].second, quantum) << i;
    }
    const auto other = landings(640, 480, 0.1, 12, 30);
    int different = 0;
    for (size_t i = 0; i < 30; ++i)
        different += other[i] != small[i];
    EXPECT_GT(different, 20);
}

TEST_F(ComputerHandTest, landingsSpreadNormallyWithTheGivenSigma)
{
    struct Case {
        double sigma;
        TargetPoint aim;
    };
    const Case cases[] = {{0.05, TREBLE_20}, {0.2, BULL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sigma " << c.sigma);
        Table table(1280, 720, 50, 1);
        ComputerHand hand(table.layout, fixedAim(c.aim), c.sigma, std::mt19937(99));
        const size_t darts = 600;
        table.play(hand, darts);
        ASSERT_EQ(table.throws.size(), darts);
        double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
        int inside = 0;
        for (const Throw& t : table.throws) {
            const double x = table.landingX(t) - c.aim.x;
            const double y = table.landingY(t) - c.aim.y;
            sumX += x;
            sumY += y;
            sumXX += x * x;
            sumYY += y * y;
            sumXY += x * y;
            inside += std::hypot(x, y) <= c.sigma;
        }
        const double n = double(darts);
        EXPECT_NEAR(sumX / n, 0.0, 4 * c.sigma / std::sqrt(n) + 0.003);
        EXPECT_NEAR(sumY / n, 0.0, 4 * c.sigma / std::sqrt(n) + 0.003);
        EXPECT_NEAR(std::sqrt(sumXX / n), c.sigma, 0.1 * c.sigma);
        EXPECT_NEAR(std::sqrt(sumYY / n), c.sigma, 0.1 * c.sigma);
        EXPECT_NEAR(sumXY / n / (c.sigma * c.sigma), 0.0, 0.15);
        // A 2-D normal puts 1 - exp(-1/2) = 39 % within one sigma of the aim.
        EXPECT_NEAR(inside / n, 0.393, 0.06);
    }
}

TEST_F(ComputerHandTest, asksThePlannerOnceForEachDartWithThePlayAsItStands)
{
    Table table(640, 480, 50, 2);
    std::vector<TurnView> asked;
    AimFunction planner = [&asked](const TurnView& view) {
        asked.push_back(view);
        return view.dartsLeft == 1 ? BULL : TREBLE_20;
    };
    ComputerHand hand(table.layout, planner, 0.0, std::mt19937(4));
    table.play(hand, 6);
    ASSERT_EQ(table.throws.size(), 6u);
    ASSERT_EQ(asked.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(asked[i].dartsLeft, 3 - int(i % 3));
        EXPECT_EQ(asked[i].phase, Phase::Waiting);
        EXPECT_EQ(asked[i].currentPlayer, 1);
    }
    // The last dart of each turn went where that answer said: the bull.
    EXPECT_EQ(table.throws[2].boardX, 240);
    EXPECT_EQ(table.throws[2].boardY, 240);
    EXPECT_NE(table.throws[1].boardY, 240);
}

}  // namespace
