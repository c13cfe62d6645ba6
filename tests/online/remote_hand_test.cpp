/*
 * Checks that darts thrown by a remote player are replayed as pointer input that the local pad
 * understands. A throw arrives through push as a point in board radii and waits in a queue;
 * pointer then turns it into a press on a resting dart while the play waits, and into a release
 * over the pad once the dart is in hand. Scene supplies the pad geometry, and the tests that use
 * it start the headless screen first.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>

#include "online/remote_hand.h"
#include "opponent/hand_layout.h"
#include "scene/dart.h"
#include "scene/pad.h"
#include "support/headless.h"

namespace {

// The pad and the resting darts placed as the game places them on a screen.
struct Scene {
    Scene(int w, int h) : h(h)
    {
        const int strip = w - h;
        // At 640x480 the strip is 160 wide and the pad's top is (2400 - 1920) / 2 = 240; at
        // 1280x720 the top is -120, above the screen.
        pad.reset(new Pad(h, (5 * h - 3 * w) / 2, strip));
        const int third = strip / 3;
        for (int i = 0; i < 3; ++i)
            darts[i].setHome(h + ((2 * i + 1) * third) / 2, h - strip / 4);
        // The layout is taken from the pad and the darts, so the homes have to be set before this.
        layout = handLayoutOf(*pad, darts, h, w, h);
    }
    // The release point in board radii of the board pixel the pad gives for an offset, as
    // the throwing side reports its dart.
    void releaseAt(int dx, int dy, double& x, double& y, int& boardX, int& boardY) const
    {
        const PointerInput over{static_cast<int>(pad->x) + dx, static_cast<int>(pad->y) + dy, 0};
        EXPECT_TRUE(pad->aim(over, boardX, boardY));
        // Board pixels count from the corner, radii from the centre: with h = 480, pixel 360
        // becomes (360 - 240) / 240 = 0.5.
        const double radius = h / 2;
        x = (boardX - radius) / radius;
        y = (boardY - radius) / radius;
    }
    int h;
    std::unique_ptr<Pad> pad;
    Dart darts[3];
    HandLayout layout;
};

TurnView viewOf(Phase phase, int dartsLeft)
{
    TurnView view;
    view.phase = Phase::Menu;  // the menu shown here does not hold the other's throw
    view.playPhase = phase;
    view.currentPlayer = 1;
    view.dartsLeft = dartsLeft;
    return view;
}

struct Release {
    int dx, dy;  // pad offsets, left of and above the pad too
};

TEST(RemoteHand, throwsEachDartAtTheBoardPixelTheOtherSideLetGoOver)
{
    const int sizes[][2] = {{640, 480}, {800, 600}, {1280, 720}};
    const Release releases[] = {{80, 80}, {0, 0}, {159, 3}, {1, 158}, {-40, 17}, {33, -90}};
    for (const auto& size : sizes) {
        // The pad maps onto the board square, as tall as the screen.
        startHeadless(size[0], size[1], 32);
        Scene scene(size[0], size[1]);
        for (const Release& r : releases) {
            SCOPED_TRACE(::testing::Message()
                         << size[0] << "x" << size[1] << " at " << r.dx << "," << r.dy);
            if (r.dx >= scene.pad->size || r.dy >= scene.pad->size)
                continue;
            double x = 0.0;
            double y = 0.0;
            int boardX = 0;
            int boardY = 0;
            scene.releaseAt(r.dx, r.dy, x, y, boardX, boardY);
            // A new hand for each release starts with an empty queue, so the pending count at the
            // end concerns this dart alone.
            RemoteHand hand(scene.layout);
            ASSERT_TRUE(hand.push(x, y));

            const PointerInput grab = hand.pointer(viewOf(Phase::Waiting, 2));
            EXPECT_NE(0, grab.buttons);
            EXPECT_TRUE(scene.pad->inHolderArea(grab));
            // Darts are taken from the last one down: with two left, the one at index 1 is next.
            EXPECT_EQ(scene.layout.restX[1], grab.x);

            const PointerInput let = hand.pointer(viewOf(Phase::DartInHand, 2));
            int gotX = -1;
            int gotY = -1;
            EXPECT_TRUE(scene.pad->aim(let, gotX, gotY));
            // The pixel must survive the trip through radii and back exactly, as one pixel off
            // could change the score.
            EXPECT_EQ(boardX, gotX);
            EXPECT_EQ(boardY, gotY);
            EXPECT_EQ(0, hand.pending());
        }
    }
}

TEST(RemoteHand, withoutADartItShowsThePointerAndTakesNothing)
{
    startHeadless(1280, 720, 32);
    Scene scene(640, 480);
    RemoteHand hand(scene.layout);
    // The button is shown as down close to the first resting dart, at (506, 440), yet must come
    // back as up, or showing the pointer could take a dart.
    hand.show(500, 450, 1);
    for (Phase phase : {Phase::Waiting, Phase::DartInHand, Phase::Pause}) {
        const PointerInput p = hand.pointer(viewOf(phase, 3));
        EXPECT_EQ(500, p.x);
        EXPECT_EQ(450, p.y);
        EXPECT_EQ(0, p.buttons);
    }
    // A dart waits through a pause, then goes.
    ASSERT_TRUE(hand.push(0.0, 0.0));
    EXPECT_EQ(0, hand.pointer(viewOf(Phase::Pause, 3)).buttons);
    EXPECT_EQ(1, hand.pending());
    EXPECT_NE(0, hand.pointer(viewOf(Phase::Waiting, 3)).buttons);
}

TEST(RemoteHand, aPadOfNoSizeLetsGoAtItsCorner)
{
    // Only the corner is set, so the point pushed has no pad to spread over and the release falls
    // on (7, 9) itself.
    HandLayout none;
    none.padX = 7;
    none.padY = 9;
    RemoteHand hand(none);
    ASSERT_TRUE(hand.push(0.5, 0.5));
    EXPECT_NE(0, hand.pointer(viewOf(Phase::Waiting, 3)).buttons);
    const PointerInput let = hand.pointer(viewOf(Phase::DartInHand, 3));
    EXPECT_EQ(7, let.x);
    EXPECT_EQ(9, let.y);
    EXPECT_EQ(0, let.buttons);
}

TEST(RemoteHand, holdsABoundedQueue)
{
    startHeadless(1280, 720, 32);
    Scene scene(640, 480);
    RemoteHand hand(scene.layout);
    for (int i = 0; i < RemoteHand::MOST_PENDING; ++i)
        ASSERT_TRUE(hand.push(0.1 * i, 0.0));
    // Nothing has asked for the pointer, so no dart has left the queue; the refused one must not
    // change the count.
    EXPECT_FALSE(hand.push(0.0, 0.0));
    EXPECT_EQ(RemoteHand::MOST_PENDING, hand.pending());
}

}  // namespace
