/*
 * Checks the text panel of the solo games against a real referee rather than a stub. The tests
 * start a game, feed it darts written as bed names, then ask the panel for its lines, its box or
 * its pixels. The panel is built on the referee and queried after the darts, so what it reports
 * has to come from the game's current state. Layout is tried both in areas that hold every line
 * and in ones too short for them.
 */
#include "solo/solo_panel_overlay.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/fonts.h"
#include "match/hud_text.h"
#include "solo/solo_referee.h"
#include "support/beds.h"
#include "support/headless.h"

namespace {

// The free areas of the HUD at 640 x 480 and 800 x 600 (between the score display and
// the pad) and at 1920 x 1080 (below the pad, right of the holder).
const HudArea AREAS[] = {{480, 60, 160, 180}, {600, 120, 200, 180}, {1240, 660, 680, 174}};

// Throws every dart as player 0 with a default outcome. An empty string throws none, which leaves
// the game just started.
void play(SoloReferee& game, const std::string& darts)
{
    game.startGame();
    for (const Landing& landing : beds(darts))
        game.throwDart(0, landing, DartOutcome{});
}

std::vector<std::string> linesOf(const SoloPanelOverlay& panel)
{
    // The panel fills this buffer and returns how many rows it used; only those rows are copied
    // out.
    char text[SoloPanelOverlay::MOST_LINES][32];
    const int n = panel.lines(text);
    return std::vector<std::string>(text, text + n);
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(SoloPanelOverlay, EachGameShowsItsTargetRoundScoreAndDarts)
{
    // The third Bob's 27 case misses five doubles in full: 27 - 2 - 4 - 6 - 8 - 10 = -3, and the
    // panel stays on round 5 instead of moving to D6. In the last 121 case, T20 T19 D2 takes out
    // 60 + 57 + 4 = 121, so the target rises to 122 and the next T20 leaves 62.
    const struct {
        GameKind kind;
        const char* darts;
        Lines lines;
    } cases[] = {
        {GameKind::AroundTheClock, "", {"Around the Clock", "Target 1", "Visit 1", "Darts 0"}},
        {GameKind::AroundTheClock,
         "S1 S2 MISS S3",
         {"Around the Clock", "Target 4", "Visit 2", "Darts 4"}},
        {GameKind::Bobs27, "", {"Bob's 27", "Target D1", "Round 1 of 21", "Score 27", "Darts 0"}},
        {GameKind::Bobs27,
         "D1 MISS MISS MISS MISS",
         {"Bob's 27", "Target D2", "Round 2 of 21", "Score 29", "Darts 5"}},
        {GameKind::Bobs27,
         "MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS MISS",
         {"Bob's 27", "Target D5", "Round 5 of 21", "Score -3", "Darts 15"}},
        {GameKind::OneTwoOne, "", {"121", "Target 121", "Attempt 1 of 10", "Left 121", "Best -"}},
        {GameKind::OneTwoOne,
         "T20 T19 D2 T20",
         {"121", "Target 122", "Attempt 2 of 10", "Left 62", "Best 121"}},
    };
    for (const auto& c : cases) {
        SoloReferee game(c.kind);
        // Built before the game starts, so lines fixed at construction would fail here.
        const SoloPanelOverlay panel(game);
        play(game, c.darts);
        EXPECT_EQ(linesOf(panel), c.lines) << c.darts;
    }
}

TEST(SoloPanelOverlay, ThePanelKeepsInsideItsBoxAtTheTopOfTheArea)
{
    startHeadless(1920, 1080, 32);
    BITMAP* target = create_bitmap(1920, 1080);
    ASSERT_NE(target, nullptr);
    const TurnView view;
    for (GameKind kind : {GameKind::AroundTheClock, GameKind::Bobs27, GameKind::OneTwoOne}) {
        SoloReferee game(kind);
        SoloPanelOverlay panel(game);
        play(game, "MISS MISS MISS MISS");
        for (const HudArea& area : AREAS) {
            SCOPED_TRACE(area.w);
            const HudArea box = panel.box(area);
            EXPECT_EQ(box.x, area.x);
            EXPECT_EQ(box.y, area.y);
            EXPECT_EQ(box.w, area.w);
            EXPECT_GT(box.h, 0);
            EXPECT_LE(box.h, area.h);
            const HudWant want = panel.want(area.w, smallFont);
            EXPECT_EQ(want.full, box.h) << "it asks the layout for what it holds";
            EXPECT_EQ(want.place, HudPlace::Stacked);
            EXPECT_EQ(panel.layout(area).shown, static_cast<int>(linesOf(panel).size()))
                << "every line fits";

            // Wiping to black removes the previous area's drawing, so each pixel that is not black
            // below was drawn by this call.
            clear_bitmap(target);
            panel.drawHud(target, area, view);
            int inside = 0;
            int outside = 0;
            for (int y = 0; y < target->h; ++y)
                for (int x = 0; x < target->w; ++x) {
                    if (colourAt(target, x, y) == Rgb{0, 0, 0})
                        continue;
                    // Right and bottom edges are exclusive: a box at x 480 and 160 wide owns
                    // columns 480 to 639.
                    const bool in =
                        x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                    ++(in ? inside : outside);
                }
            EXPECT_GT(inside, 0);
            EXPECT_EQ(outside, 0);
        }
    }
    destroy_bitmap(target);
}

TEST(SoloPanelOverlay, AnAreaTooShortShowsTheFirstLinesOnly)
{
    startHeadless(640, 480, 32);
    SoloReferee game(GameKind::Bobs27);
    const SoloPanelOverlay panel(game);
    const int lineH = hudLinePitch(smallFont);
    // Room for two line pitches and 8 pixels more, while this game has five lines to show.
    const HudArea shortArea{480, 60, 160, 2 * lineH + 8};
    EXPECT_EQ(panel.layout(shortArea).shown, 2);
    EXPECT_LE(panel.box(shortArea).h, shortArea.h);
    // Four pixels hold no line, and the box must then collapse to height 0.
    const HudArea none{480, 60, 160, 4};
    EXPECT_EQ(panel.layout(none).shown, 0);
    EXPECT_EQ(panel.box(none).h, 0);
}

TEST(SoloPanelOverlay, WhatItShowsFollowsTheDarts)
{
    SoloReferee game(GameKind::AroundTheClock);
    const SoloPanelOverlay panel(game);
    game.startGame();
    // Taken after the start, so only the dart can account for the difference.
    const HudShown before = panel.shown(TurnView());
    game.throwDart(0, bed("S1"), DartOutcome{});
    EXPECT_FALSE(before == panel.shown(TurnView()));
    EXPECT_STREQ("Target 2", panel.shows(TurnView()).lines[1]);
}
