/*
 * Checks the marks table in three steps: where layout places it, what drawHud paints there, and
 * whether the value it reports as shown changes with the game. The overlay is built once on a
 * Cricket game and follows the darts thrown into that game afterwards. The drawing test reads
 * pixels back from a memory bitmap, using the layout to find each player's cell.
 */
#include "cricket/marks_table_overlay.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "loading/fonts.h"
#include "rules/cricket.h"
#include "support/headless.h"

namespace {

Landing treble(int sector)
{
    Landing landing;
    landing.ring = Ring::Triple;
    landing.sector = sector;
    landing.multiplier = 3;
    landing.points = 3 * sector;
    return landing;
}

// The free areas of the HUD at 640 x 480 and 800 x 600 (between the score display and
// the pad) and at 1920 x 1080 (below the pad, right of the holder).
const HudArea AREAS[] = {{480, 120, 160, 120}, {600, 120, 200, 180}, {1240, 660, 680, 174}};

TEST(MarksTableOverlay, TheTableKeepsInsideTheAreaClearOfTheLabelAndTheMatchScore)
{
    startHeadless(640, 480, 32);
    const Cricket game;
    const MarksTableOverlay table(game, 3, 2);
    // The table must leave three such lines free above it and two below. With the built-in font, 8
    // pixels high, that is 30 and 20 pixels, so an area 120 high leaves 70 for the four rows.
    const int lineH = text_height(font) + 2;
    for (const HudArea& area : AREAS) {
        for (FONT* text : {font, smallFont}) {
            const MarksTableOverlay::Layout l = table.layout(area, text, font);
            SCOPED_TRACE(area.w);
            ASSERT_TRUE(l.fits());
            EXPECT_GE(l.left, area.x);
            EXPECT_LE(l.left + l.width(), area.x + area.w);
            EXPECT_GE(l.top, area.y + 3 * lineH);
            EXPECT_LE(l.top + 4 * l.rowH, area.y + area.h - 2 * lineH);
            EXPECT_GE(l.columnW, text_length(font, "20")) << "a column holds its number";
        }
    }
}

TEST(MarksTableOverlay, MarksAreStrokesCrossesAndCircledCrossesGreyedOnceDead)
{
    startHeadless(640, 480, 32);
    Cricket game;
    MarksTableOverlay table(game, 0, 0);
    HudArea area = AREAS[0];
    // drawHud takes its font from the area, so this must be the font given to layout below, or the
    // cells counted would not be the cells drawn.
    area.text = font;
    const MarksTableOverlay::Layout l = table.layout(area, font, font);
    BITMAP* target = create_bitmap(640, 480);
    ASSERT_NE(target, nullptr);
    TurnView view;

    // Lit pixels in player p's cell of the column `c` (the 20 first).
    auto lit = [&](int p, int c, Rgb colour) {
        int count = 0;
        // Player p's row is p + 1 because the first row is above the players' rows. The loops skip
        // one pixel at each edge of the cell, so that what is drawn on its border is not counted.
        const int x0 = l.left + l.labelW + c * l.columnW;
        const int y0 = l.top + (p + 1) * l.rowH;
        for (int y = y0 + 1; y < y0 + l.rowH - 1; ++y)
            for (int x = x0 + 1; x < x0 + l.columnW - 1; ++x)
                count += colourAt(target, x, y) == colour;
        return count;
    };
    const Rgb white{255, 255, 255};
    const Rgb grey{110, 110, 110};
    auto draw = [&] {
        // Without clearing, the strokes of earlier draws would stay and be counted again.
        clear_bitmap(target);
        table.drawHud(target, area, view);
    };

    draw();
    EXPECT_EQ(lit(0, 0, white), 0);
    game.throwDart(0, Landing{20, 1, Ring::Single, 20});
    draw();
    const int stroke = lit(0, 0, white);
    EXPECT_GT(stroke, 0);
    game.throwDart(0, Landing{20, 1, Ring::Single, 20});
    draw();
    const int cross = lit(0, 0, white);
    EXPECT_GT(cross, stroke);
    game.throwDart(0, Landing{20, 1, Ring::Single, 20});
    draw();
    const int closed = lit(0, 0, white);
    EXPECT_GT(closed, cross);
    EXPECT_EQ(lit(1, 0, white), 0) << "player 2 has no mark";
    EXPECT_EQ(lit(0, 1, white), 0) << "the 19 has no mark";

    game.throwDart(1, treble(20));
    draw();
    EXPECT_EQ(lit(0, 0, white), 0) << "a dead number is greyed";
    // The same number of pixels as when the mark was white: going dead changes the colour, not the
    // shape. Player 2's single treble gives the same full mark as three singles.
    EXPECT_EQ(lit(0, 0, grey), closed);
    EXPECT_EQ(lit(1, 0, grey), closed);

    // Nothing outside the area.
    int outside = 0;
    // No test for the right side is needed: this area ends at 480 + 160 = 640, the bitmap's own
    // edge.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < area.x || y < area.y || y >= area.y + area.h)
                outside += colourAt(target, x, y) != Rgb{0, 0, 0};
    EXPECT_EQ(outside, 0);
    destroy_bitmap(target);
}

TEST(MarksTableOverlay, WhatItShowsFollowsTheGame)
{
    Cricket game;
    const MarksTableOverlay table(game, 0, 0);
    const MarksShown before = table.shows(TurnView());
    game.throwDart(0, treble(15));
    const MarksShown after = table.shows(TurnView());
    EXPECT_EQ(0, before.marks[0][0]);
    // Index 0 is the 15 here, whereas the drawn table has the 20 in its first column.
    EXPECT_EQ(3, after.marks[0][0]);
    EXPECT_EQ(1, after.closed[0][0]);
    EXPECT_FALSE(table.shown(TurnView()) == HudShown::of(before, 0));
}

}  // namespace
