#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/match_score_overlay.h"
#include "loading/fonts.h"
#include "engine/match_score.h"
#include "hints/checkout_hint_overlay.h"
#include "match/hud_overlay_of.h"
#include "engine/pointer_input.h"
#include "stats/match_stats.h"
#include "stats/stats_overlay.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/played_game.h"

// What a frame shows is one view of the play, the menu, the pointer and the overlays; the
// game presents a frame by comparing its view with the last one shown. Whatever the frame
// shows that changes must change the view, and the screen must then hold the whole frame.

namespace {

struct CountShown {
    int count = 0;
};

// An overlay of the strip showing a number of its own, which no field of the play holds.
class CountOverlay : public HudOverlayOf<CountShown> {
public:
    CountShown shows(const TurnView&) const override { return CountShown{count}; }
    HudWant want(int, FONT* text) const override
    {
        return HudWant{text_height(text), text_height(text), 0, HudPlace::Stacked};
    }
    int count = 0;

protected:
    void drawShown(BITMAP* target, const HudArea& area, const CountShown& shows) override
    {
        textprintf_ex(target, area.text, area.x, area.y, makecol(255, 255, 255), -1, "%d",
                      shows.count);
    }
};

class FrameViewTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The library's arrow is not made without a mouse.
        savedCursor = cursorSprite;
        cursor.reset(create_bitmap(6, 6));
        clear_to_color(cursor.get(), makecol(0, 255, 0));
        cursorSprite = cursor.get();
        game.addOverlay(&counted);
        game.addOverlay(&legsShown);
        game.addOverlay(&hint);
        game.addOverlay(&figures);
    }

    void TearDown() override
    {
        cursorSprite = savedCursor;
        GameFixture::TearDown();
    }

    // True when `now` stands for another frame than `before`.
    static bool differ(const FrameView& now, const FrameView& before)
    {
        if (!now.sameScene(before))
            return true;
        ChangedBoxes changed(SCREEN_W, SCREEN_H);
        now.addChangedSprites(before, changed);
        return changed.count() > 0;
    }

    // The first pixel where the screen is unlike the whole frame composed afresh, as
    // "(x, y)"; empty when there is none.
    std::string screenUnlikeTheWholeFrame()
    {
        BitmapPtr whole(create_bitmap(SCREEN_W, SCREEN_H));
        GameSeam(game).buffer().swap(whole);
        game.draw();
        GameSeam(game).buffer().swap(whole);
        // The draw went to a buffer of its own: the game's shows what it showed, and the
        // next present goes on from there once it knows so again.
        game.showFrame();
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (getpixel(screen, x, y) != getpixel(whole.get(), x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

    // Moves the menu's lines until one of them is drawn a pixel away.
    void driftTheMenu()
    {
        MainMenu& menu = GameSeam(game).menu();
        const int x = static_cast<int>(menu.items[0].x);
        const int y = static_cast<int>(menu.items[0].y);
        for (int i = 0; i < 1000 && static_cast<int>(menu.items[0].x) == x &&
                        static_cast<int>(menu.items[0].y) == y;
             ++i)
            menu.update();
    }

    BITMAP* savedCursor = nullptr;
    BitmapPtr cursor;
    CountOverlay counted;
    MatchScore legs{MatchFormat{3, 0}};
    MatchScoreOverlay legsShown{legs};
    const int rims[6] = {3, 7, 48, 53, 88, 93};
    const CheckoutAdvisor advisor{rims, Covariance::circular(levelSigma(LEVEL_COUNT))};
    CheckoutHintOverlay hint{advisor};
    MatchStats stats;
    StatsOverlay figures{stats};
};

}  // namespace

TEST_F(FrameViewTest, EachThingTheFrameShowsChangesItsViewAndIsPresented)
{
    const int padX = static_cast<int>(GameSeam(game).pad().x);
    const int padY = static_cast<int>(GameSeam(game).pad().y);
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a menu line's drift", [&] { driftTheMenu(); }},
        {"the menu's next line highlighted",
         [&] { GameSeam(game).menu().handleKey(KEY_DOWN); }},
        {"the setup page opened",
         [&] {
             press(KEY_TAB);
             tick();
         }},
        {"a line of the page stepped",
         [&] {
             press(KEY_DOWN);
             tick();
         }},
        {"the pointer over the page", [&] { pointer(300, 200, 0); }},
        {"the page closed and the menu hidden",
         [&] {
             press(KEY_ESC);
             tick();
             game.hideMenu();
         }},
        {"the pointer in play", [&] { pointer(100, 100, 0); }},
        {"a finish for the checkout hint",
         [&] {
             GameSeam(game).player(0).remaining = 40;
             EXPECT_EQ("D20", hint.hint(game.turnView()));
         }},
        {"a dart taken in hand",
         [&] {
             GameSeam(game).turn().takeDart(3);
             game.carryDart(PointerInput{padX + 10, padY + 10, 1});
         }},
        {"the dart in hand carried on",
         [&] { game.carryDart(PointerInput{padX + 40, padY + 30, 1}); }},
        {"a player's score", [&] { GameSeam(game).player(0).remaining = 321; }},
        {"the last dart's points", [&] { GameSeam(game).setPoints(57); }},
        {"the turn's total", [&] { GameSeam(game).setTurnTotal(99); }},
        {"the player to throw", [&] { GameSeam(game).setCurrentPlayer(1); }},
        {"the pause's line", [&] { GameSeam(game).turn().startPause(20); }},
        {"a mark on the board",
         [&] {
             int multiplier = 0;
             GameSeam(game).board().hit(200, 150, multiplier);
         }},
        {"the match's legs", [&] { legs.legWon(0); }},
        {"the figures after a turn",
         [&] { playGame({301, false, true}, {{"T20", "S5", "D1"}}, &stats); }},
        {"an overlay's own number", [&] { ++counted.count; }},
        {"the menu over the play", [&] { game.showMenu(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        const FrameView before = game.frameView();
        step.second();
        const FrameView now = game.frameView();
        EXPECT_TRUE(differ(now, before)) << "the view does not see it";
        EXPECT_GT(game.showFrame(), 0) << "nothing was presented";
        EXPECT_EQ("", screenUnlikeTheWholeFrame());
        EXPECT_EQ(0, game.showFrame()) << "a frame shown is not shown again";
    }
    EXPECT_STREQ("3", figures.hudCell(2, 1)) << "the figures were shown";
}

// Two views of one state are equal, whatever they were taken after: a view holds nothing
// but what the frame shows.
TEST_F(FrameViewTest, TheSameStateGivesTheSameView)
{
    game.hideMenu();
    pointer(120, 90, 0);
    const FrameView first = game.frameView();
    game.showFrame();
    pointer(300, 300, 0);
    ++counted.count;
    game.showFrame();
    pointer(120, 90, 0);
    --counted.count;
    const FrameView again = game.frameView();
    EXPECT_TRUE(again.sameScene(first));
    EXPECT_FALSE(differ(again, first));
    EXPECT_FALSE(again.sameScene(FrameView::none())) << "a view of no frame matches none";
}
