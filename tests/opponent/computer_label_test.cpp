#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "opponent/computer_label.h"
#include "support/headless.h"

namespace {

struct LabelCase {
    int player, level;
    HudArea area;
    std::vector<const char*> lines;  // as they must appear, 10 pixels apart
};

// The library font is 8 pixels a letter; the layout keeps the margins around the area.
const LabelCase labelCases[] = {
    // The free area at 640 x 480 is the strip's 160 pixels: the whole sentence would take
    // two lines, the short form one.
    {1, 3, {480, 120, 160, 110, font}, {"Computer, level 3"}},
    {0, 5, {700, 300, 300, 100, font}, {"Player 1: computer, level 5"}},
    {1, 1, {20, 30, 100, 60, font}, {"Computer,", "level 1"}},
    // Too low for the whole label: its short form.
    {1, 2, {480, 120, 160, 10, font}, {"Computer, level 2"}},
};

TEST(ComputerLabel, writesWhoIsTheComputerInWhiteFromTheAreasTopLeft)
{
    startHeadless(1280, 720, 32);
    for (const LabelCase& c : labelCases) {
        SCOPED_TRACE(c.lines.front());
        BITMAP* drawn = create_bitmap(1280, 720);
        BITMAP* expected = create_bitmap(1280, 720);
        ASSERT_TRUE(drawn && expected);
        // A coloured background shows that only the letters are drawn.
        clear_to_color(drawn, makecol(0, 40, 90));
        clear_to_color(expected, makecol(0, 40, 90));
        for (size_t i = 0; i < c.lines.size(); ++i)
            textout_ex(expected, font, c.lines[i], c.area.x, c.area.y + 10 * int(i),
                       makecol(255, 255, 255), -1);

        ComputerLabel label(c.player, c.level);
        label.drawHud(drawn, c.area, TurnView());

        int lit = 0;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                const Rgb got = colourAt(drawn, x, y);
                ASSERT_EQ(got, colourAt(expected, x, y)) << x << "," << y;
                lit += got == (Rgb{255, 255, 255});
            }
        }
        EXPECT_GT(lit, 100);
        // The target's clipping is as it was.
        EXPECT_EQ(drawn->cl, 0);
        EXPECT_EQ(drawn->ct, 0);
        EXPECT_EQ(drawn->cr, 1280);
        EXPECT_EQ(drawn->cb, 720);
        destroy_bitmap(drawn);
        destroy_bitmap(expected);
    }
}

TEST(ComputerLabel, neverDrawsOutsideItsArea)
{
    startHeadless(640, 480, 32);
    BITMAP* target = create_bitmap(640, 480);
    ASSERT_TRUE(target);
    clear_to_color(target, makecol(0, 0, 0));
    // Too small for even one word.
    const HudArea area = {500, 200, 40, 12, font};
    ComputerLabel label(1, 4);
    label.drawHud(target, area, TurnView());
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (colourAt(target, x, y) != (Rgb{0, 0, 0})) {
                ++lit;
                EXPECT_TRUE(x >= area.x && x < area.x + area.w && y >= area.y &&
                            y < area.y + area.h)
                    << x << "," << y;
            }
        }
    }
    EXPECT_GT(lit, 0);
    destroy_bitmap(target);
}

}  // namespace
