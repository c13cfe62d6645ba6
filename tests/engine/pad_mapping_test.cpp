#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/pad_mapping.h"
#include "scene/pad.h"
#include "support/headless.h"

namespace {

struct Geometry {
    int screenW, screenH;
};

// 4:3 modes give a pad a third of the board; wide ones a pad nearly as big as the board;
// 1100 x 480 a pad bigger than the board.
const Geometry geometries[] = {{640, 480},  {800, 600},  {1024, 768},
                               {1280, 720}, {1100, 480}, {500, 480}};

// The pad and the hand share one mapping: ask the real pad that it reports what it says.
TEST(PadMapping, padToBoardIsWhatThePadReports)
{
    TempWorkDir dir;
    for (const Geometry& g : geometries) {
        startHeadless(g.screenW, g.screenH, 32);
        const int size = g.screenW - g.screenH;
        const int padY = (5 * g.screenH - 3 * g.screenW) / 2;
        Pad pad(g.screenH, padY, size);
        for (int d = -size; d <= size; ++d) {
            const PointerInput pointer{g.screenH + d, padY + size - std::abs(d) / 2, 0};
            int bx = 0, by = 0;
            ASSERT_TRUE(pad.aim(pointer, bx, by));
            ASSERT_EQ(bx, padToBoard(d, g.screenH, size))
                << g.screenW << "x" << g.screenH << " d " << d;
            ASSERT_EQ(by, padToBoard(size - std::abs(d) / 2, g.screenH, size));
        }
    }
    mouse_x = mouse_y = mouse_b = 0;
}

TEST(PadMapping, nearestPadOffsetIsTheBestOfEveryOffset)
{
    for (const Geometry& g : geometries) {
        const int board = g.screenH;
        const int size = g.screenW - g.screenH;
        const int lowest = -board;
        const int highest = size;
        for (double target = -1.2 * board; target <= 2.2 * board; target += 0.37) {
            double best = 1e18;
            for (int d = lowest; d <= highest; ++d)
                best = std::min(best, std::fabs(padToBoard(d, board, size) - target));
            const int chosen = nearestPadOffset(target, board, size, lowest, highest);
            ASSERT_GE(chosen, lowest);
            ASSERT_LE(chosen, highest);
            ASSERT_DOUBLE_EQ(std::fabs(padToBoard(chosen, board, size) - target), best)
                << g.screenW << "x" << g.screenH << " target " << target;
        }
    }
}

TEST(PadMapping, nearestPadOffsetStaysInsideTheLimitsItIsGiven)
{
    struct Case {
        double target;
        int lowest, highest, expected;
    };
    // 640 x 480: board 480, pad 160, three board pixels per pad pixel.
    const Case cases[] = {
        {240.0, -480, 159, 80},  // the centre is reachable exactly
        {241.0, -480, 159, 80},  // 240 is one away, 243 two
        {242.0, -480, 159, 81},
        {9999.0, -480, 159, 159},  // far right: the last column the pointer can reach
        {-9999.0, -480, 159, -480},
        {-4.0, -480, 159, -1},  // -1 * 480 / 160 = -3, truncated toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestPadOffset(c.target, 480, 160, c.lowest, c.highest), c.expected)
            << c.target;
}

}  // namespace
