/*
 * Gives HudLayout stub panels with fixed wishes and checks where it puts them, without comparing a
 * pixel. The tests hand arrange() a scene, a list of overlays and a font, then read back the
 * places, the parts beside the result or the number left out, or ask current() whether the
 * arrangement still holds. Places are indexed by position in that list, not by rank.
 */
#include "match/hud_layout.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/headless.h"

namespace {

// Wants what it is told and draws nothing.
class Wanting : public HudOverlay {
public:
    Wanting(HudWant want, HudResultWant result = {}) : wants(want), result(result) {}
    HudWant want(int, FONT*) const override { return wants; }
    HudResultWant resultWant(FONT*) const override { return result; }
    HudShown shown(const TurnView&) const override { return {}; }
    void drawHud(BITMAP*, const HudArea&, const HudShown&) override {}
    HudWant wants;
    HudResultWant result;
};

// 640 x 480 with the game's pictures: the strip's free area is (480, 120) 160 x 120.
HudScene scene(int w = 640, int h = 480)
{
    HudScene s;
    s.screenW = w;
    s.screenH = h;
    s.scoreDisplay = HudBox{h, 0, w, 120};
    s.pad = HudBox{h, 240, w, 400};
    s.holder = HudBox{h, 400, w, 480};
    s.restDarts = HudBox{h, 420, w, 480};
    s.result = HudBox{193, 198, 447, 282};
    return s;
}

TEST(HudLayout, PanelsThatFitNoShortFormAreLeftOutFromTheLowestRank)
{
    startHeadless();
    Wanting top({60, 60, 0}), middle({40, 40, 1}), bottom({40, 40, 2});
    HudLayout layout;
    // The list runs rank 2, 0, 1, so place(1) is the 60-high panel. Stacked from 122 with gaps of
    // 1, the first two end before 223; the last would need 224 to 263, past the area's end at 240.
    layout.arrange(scene(), {&bottom, &top, &middle}, font);
    EXPECT_EQ(1, layout.leftOut());
    EXPECT_EQ(122, layout.place(1).y) << "the lowest rank at the top";
    EXPECT_EQ(122 + 60 + 1, layout.place(2).y);
    EXPECT_EQ(0, layout.place(0).h) << "left out";
}

TEST(HudLayout, AWideAreaIsReadAsColumns)
{
    startHeadless(1280, 400, 32);
    HudScene wide = scene(1280, 400);
    wide.scoreDisplay = HudBox{400, 0, 1280, 100};
    wide.pad = HudBox{400, 200, 1280, 300};
    // Two 60-high panels cannot stack in the 100 pixels between the display and the pad, so they
    // have to share a row.
    Wanting a({60, 60, 0}), b({60, 60, 1});
    HudLayout layout;
    layout.arrange(wide, {&a, &b}, font);
    EXPECT_EQ(0, layout.leftOut());
    EXPECT_EQ(layout.place(0).y, layout.place(1).y) << "side by side";
    EXPECT_GE(layout.place(1).x, layout.place(0).x + layout.place(0).w);
    EXPECT_FALSE(HudBox::of(layout.place(0)).overlaps(HudBox::of(layout.place(1))));
}

TEST(HudLayout, TheResultsNeighbourGoesInTwoPartsWhereItFitsNowhereWhole)
{
    startHeadless();
    // Too tall for above or below the result and too wide for beside it; its two halves
    // fit above and below.
    HudResultWant tall{240, 300, {240, 240}, {150, 150}};
    Wanting summary({}, tall);
    HudLayout layout;
    layout.arrange(scene(), {&summary}, font);
    ASSERT_EQ(2, layout.resultParts(0));
    const HudBox first = HudBox::of(layout.resultPlaces(0)[0]);
    const HudBox second = HudBox::of(layout.resultPlaces(0)[1]);
    EXPECT_LE(first.y1, 198) << "above the result";
    EXPECT_GE(second.y0, 282) << "below it";
    EXPECT_EQ(0, layout.leftOut());

    // Even a half is 700 wide on a 640-wide screen. The same layout is arranged again, so the two
    // parts found before must go too.
    HudResultWant none{700, 500, {700, 700}, {300, 300}};
    Wanting huge({}, none);
    layout.arrange(scene(), {&huge}, font);
    EXPECT_EQ(0, layout.resultParts(0));
    EXPECT_EQ(1, layout.leftOut());
}

TEST(HudLayout, ItIsLaidOutAgainWhenWhatAPanelsWantsFollowChanges)
{
    startHeadless();
    Wanting panel(HudWant{20, 20, 0});
    HudLayout layout;
    const std::vector<HudOverlay*> overlays = {&panel};
    long wantKey = 7;
    layout.arrange(scene(), overlays, font, &wantKey);
    EXPECT_TRUE(layout.current(scene(), overlays, font, &wantKey));
    // The pointer stays the same and only the number behind it changes, so current() must compare
    // with a value kept by arrange(), not with an address.
    ++wantKey;
    EXPECT_FALSE(layout.current(scene(), overlays, font, &wantKey));
    HudScene moved = scene();
    moved.pad.y0 += 1;
    // Arranged anew with the raised key, which leaves the moved pad as the sole difference.
    layout.arrange(scene(), overlays, font, &wantKey);
    EXPECT_FALSE(layout.current(moved, overlays, font, &wantKey));
}

}  // namespace
