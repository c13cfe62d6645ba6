#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "loading/fonts.h"
#include "match/hud_overlay_of.h"
#include "scene/dart.h"
#include "settings/settings.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"

// The frame may save work (clear less than the whole buffer, reuse a blended panel, copy
// to the screen only what changed), but only if every pixel comes out as the plain steps
// compose it. Each frame here is drawn over a buffer full of stale colours, compared with
// the plain composition, presented, and the screen compared with it.

namespace {

struct NothingShown {
    int nothing = 0;
};

// An option's drawing that shows nothing of the ticks: a fixed patch in the free strip.
class PatchOverlay : public HudOverlayOf<NothingShown> {
public:
    NothingShown shows(const TurnView&) const override { return {}; }

protected:
    void drawShown(BITMAP* target, const HudArea& area, const NothingShown&) override
    {
        rectfill(target, area.x, area.y, area.x + 9, area.y + 9, makecol(200, 100, 50));
    }
};

// The first pixel where two bitmaps of one size and depth differ, as "(x, y)"; empty when
// none does. Row by row, so that a 1080-line screen can be checked after every tick.
std::string firstDifference(BITMAP* a, BITMAP* b)
{
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    const size_t rowBytes = static_cast<size_t>(a->w) * bytes;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], rowBytes) == 0)
            continue;
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return "";
}

struct Mode {
    int w, h, depth;
};

std::string modeName(const ::testing::TestParamInfo<Mode>& info)
{
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "x" +
           std::to_string(info.param.depth);
}

// A picture of scattered colours, with mask-coloured holes when `holes` is set, so that
// a misplaced or missing draw changes many pixels.
void savePicture(const char* name, int w, int h, bool holes)
{
    BITMAP* picture = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = std::rand();
            putpixel(picture, x, y,
                     holes && c % 3 == 0 ? makecol32(255, 0, 255)
                                         : makecol32(c & 255, (c >> 8) & 255, (c >> 16) & 255));
        }
    save_bitmap(name, picture, nullptr);
    destroy_bitmap(picture);
}

// What the previous frame (or anything else) left in the buffer.
void fillWithStaleColours(BITMAP* bitmap)
{
    for (int y = 0; y < bitmap->h; ++y)
        hline(bitmap, 0, y, bitmap->w - 1, makecol(1 + y % 200, 255 - y % 97, 40 + y % 51));
    for (int x = 0; x < bitmap->w; x += 7)
        vline(bitmap, x, 0, bitmap->h - 1, makecol(200, 1 + x % 150, 90));
}

class FramePixelsTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        const Mode mode = GetParam();
        startHeadless(mode.w, mode.h, mode.depth);
        std::srand(7);
        savePicture("score1.tga", 160, 120, false);
        savePicture("score2.tga", 160, 120, false);
        savePicture("numbers.tga", 70, 16, true);
        savePicture("pad.tga", 97, 103, false);
        savePicture("holder.tga", 160, 80, false);
        savePicture("dart.tga", 15, 47, true);
        savePicture("cursor.tga", 12, 12, true);
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        ASSERT_TRUE(GameSeam(game).scoreBoard().complete());
        game.begin();
        referenceBuffer.reset(create_bitmap(SCREEN_W, SCREEN_H));
        reference = referenceBuffer.get();
        mouse_x = SCREEN_H + 20;
        mouse_y = SCREEN_H / 3;
        mouse_b = 0;
    }

    // The frame by the plain steps, in their order, into `reference`: the whole buffer
    // cleared, the menu's panel blended anew.
    void drawReference()
    {
        GameSeam seam(game);
        seam.buffer().swap(referenceBuffer);  // the game's own HUD and darts draw into it
        fillWithStaleColours(reference);
        clear_bitmap(reference);
        seam.board().draw(reference);
        seam.pad().draw(reference);
        game.drawHud();
        if (BITMAP* const holder = seam.holder().get())
            blit(holder, reference, 0, 0, SCREEN_H, SCREEN_H - (SCREEN_W - SCREEN_H) / 2, holder->w,
                 holder->h);
        game.drawDarts();
        // The setup page, drawn by itself, covers the menu while it is open, and shows the
        // pointer.
        const TurnView view = game.turnView();
        const bool menuShown = view.phase == Phase::Menu;
        const bool pageShown = menuShown && game.setupPage().shown();
        if (pageShown)
            game.setupPage().draw(reference);
        MainMenu& menu = seam.menu();
        if (menuShown && !pageShown) {
            if (menu.panel) {
                if (bitmap_color_depth(reference) == 8) {
                    blit(menu.panel.get(), reference, 0, 0, menu.left, menu.top, menu.panel->w,
                         menu.panel->h);
                } else {
                    set_trans_blender(0, 0, 0, 128);
                    draw_trans_sprite(reference, menu.panel.get(), menu.left, menu.top);
                }
            }
            menu.Menu::draw(reference);
        }
        const bool dartInHand = view.playPhase == Phase::DartInHand;
        if ((pageShown || (!dartInHand && !menuShown)) && cursorSprite)
            draw_sprite(reference, cursorSprite, mouse_x, mouse_y);
        seam.buffer().swap(referenceBuffer);
    }

    // Pixels where the game's frame differs from the plain one; the first one is named.
    int differingPixels(std::string& first)
    {
        int n = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (colourAt(game.backBuffer(), x, y) != colourAt(reference, x, y) && n++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return n;
    }

    void expectFrameAsPlain(const std::string& step)
    {
        drawReference();
        fillWithStaleColours(game.backBuffer());
        game.draw();
        std::string first;
        EXPECT_EQ(0, differingPixels(first)) << step << ", first at " << first;
        // However little the presenter copies, the screen must then hold the whole frame.
        game.flip();
        int onScreen = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                onScreen += getpixel(screen, x, y) == getpixel(game.backBuffer(), x, y) ? 0 : 1;
        EXPECT_EQ(0, onScreen) << step << ": pixels on the screen unlike the frame";
    }

    // Board coordinates of the middle of the menu's panel.
    int panelMiddleX() const { return game.mainMenu().left + game.mainMenu().width / 2; }
    int panelMiddleY() const { return game.mainMenu().top + game.mainMenu().height / 2; }

    TempWorkDir dir;
    Game game;
    BitmapPtr referenceBuffer;
    BITMAP* reference = nullptr;
};

}  // namespace

TEST_P(FramePixelsTest, EveryFrameOfAPlayMatchesThePlainComposition)
{
    int multiplier = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"menu shown at start-up", [] {}},
        {"the same frame again", [] {}},
        {"menu hidden, pointer over the strip", [&] { game.hideMenu(); }},
        {"pointer over the board",
         [&] {
             mouse_x = SCREEN_H / 2;
             mouse_y = SCREEN_H / 2;
         }},
        {"a mark under the panel",
         [&] {
             GameSeam(game).board().hit(panelMiddleX(), panelMiddleY(), multiplier);
             game.showMenu();
         }},
        {"the dart in hand moved under the panel",
         [&] {
             GameSeam(game).turn().takeDart(3);
             mouse_x = panelMiddleX();
             mouse_y = panelMiddleY();
             game.carryDart(PointerInput{mouse_x, mouse_y, 1});
         }},
        {"the dart in hand moved off the panel",
         [&] {
             mouse_x = 5;
             mouse_y = 5;
             game.carryDart(PointerInput{mouse_x, mouse_y, 1});
         }},
        {"the dart in hand with the menu hidden", [&] { game.hideMenu(); }},
        {"the menu shown again", [&] { game.showMenu(); }},
        {"the panel filled with another colour",
         [&] { clear_to_color(game.mainMenu().panel.get(), makecol(10, 200, 30)); }},
        {"the panel moved",
         [&] {
             GameSeam(game).menu().left -= 33;
             GameSeam(game).menu().top += 17;
         }},
        {"the board repainted", [&] { GameSeam(game).board().repaint(); }},
        {"the pause text and another player",
         [&] {
             GameSeam(game).turn().startPause(20);
             GameSeam(game).setCurrentPlayer(1);
             game.hideMenu();
         }},
    };
    for (const auto& step : steps) {
        step.second();
        expectFrameAsPlain(step.first);
    }
}

// The buffer is cleared where nothing opaque covers it; with a cover gone, moved or
// clipped away, the stale colours must not show through.
TEST_P(FramePixelsTest, FramesWithoutACoverMatchThePlainComposition)
{
    game.hideMenu();
    BitmapPtr holder;
    // Taken out of their owners while gone, handed back when they return.
    BitmapPtr padPicture;
    BitmapPtr boardPicture;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"no holder picture", [&] { holder = std::move(GameSeam(game).holder()); }},
        {"no pad picture", [&] { padPicture = std::move(GameSeam(game).pad().scaled); }},
        {"no board picture", [&] { boardPicture = std::move(GameSeam(game).board().bitmap); }},
        {"the board back, moved right and down",
         [&] {
             GameSeam(game).board().bitmap = std::move(boardPicture);
             GameSeam(game).board().x = 37.0f;
             GameSeam(game).board().y = 11.0f;
         }},
        {"the pad back, moved off the top-left corner",
         [&] {
             GameSeam(game).pad().scaled = std::move(padPicture);
             GameSeam(game).pad().x = -50.0f;
             GameSeam(game).pad().y = -70.0f;
         }},
        {"the holder back, the buffer clipped",
         [&] {
             GameSeam(game).holder() = std::move(holder);
             set_clip_rect(game.backBuffer(), 3, 5, SCREEN_W - 9, SCREEN_H - 2);
             set_clip_rect(reference, 3, 5, SCREEN_W - 9, SCREEN_H - 2);
         }},
    };
    for (const auto& step : steps) {
        step.second();
        expectFrameAsPlain(step.first);
    }
}

// The frames the game shows as it runs, only what changed drawn and copied, must leave
// the screen as the plain composition of the whole frame, after every tick of a played
// sequence: the menu drifting and answering keys, the pointer still and moving, darts
// taken, carried and thrown, the pause, the menu over the play, a win and the new game.
TEST_P(FramePixelsTest, EveryShownFrameOfAPlayedSequenceMatchesThePlainComposition)
{
    installScriptedKeys();
    pendingKeys.clear();
    key[KEY_ESC] = 0;
    const Pad& pad = GameSeam(game).pad();
    const int padX = static_cast<int>(pad.x) + pad.size / 2;
    const int padY = static_cast<int>(pad.y) + pad.size / 2;
    const int holderX = padX;
    const int holderY =
        static_cast<int>(pad.y) + pad.size + (SCREEN_H - static_cast<int>(pad.y) - pad.size) / 2;
    // Every step's action runs before each of its ticks, given the tick's number.
    struct Step {
        std::string name;
        int ticks;
        std::function<void(int)> act;
    };
    const std::vector<Step> steps = {
        {"the menu drifting at start-up", 40, [](int) {}},
        {"the next menu line highlighted", 3,
         [](int i) {
             if (i == 0)
                 press(KEY_DOWN);
         }},
        {"a new game chosen", 2,
         [](int i) {
             if (i == 0) {
                 press(KEY_UP);
                 press(KEY_ENTER);
             }
         }},
        {"the pointer still over the strip", 5, [](int) { pointer(SCREEN_H + 30, 40, 0); }},
        {"the pointer moving over the board and the strip", 30,
         [](int i) { pointer(5 + (i * 97) % (SCREEN_W - 10), 5 + (i * 61) % (SCREEN_H - 10), 0); }},
        {"the pointer leaving the screen and coming back", 4,
         [](int i) { pointer(i % 2 == 0 ? SCREEN_W - 3 : 2, i % 2 == 0 ? SCREEN_H - 2 : -4, 0); }},
        {"a dart taken and carried up", 4,
         [&](int i) { pointer(holderX - 3 * i, holderY - 5 * i, 1); }},
        // A miss onto the board's corner scores 0 as before: only its mark is new.
        {"the dart let go over the pad's corner", 2,
         [&](int) { pointer(static_cast<int>(pad.x) + 2, static_cast<int>(pad.y) + 2, 0); }},
        {"two more darts, one run out in hand", 14,
         [&](int i) {
             if (i == 0 || i == 2)
                 pointer(holderX, holderY, 1);
             else if (i == 1)
                 pointer(padX + 9, padY - 7, 0);
             else
                 pointer(padX - 2 * i, padY + i, 1);
         }},
        {"the pause before the next player, the pointer moving", 2 * game.currentSettings().fps + 2,
         [](int i) { pointer(SCREEN_H / 2 + i, SCREEN_H / 3 + (i * 5) % 40, 0); }},
        {"the menu over the play, drifting", 20, [](int i) { key[KEY_ESC] = i == 0 ? 1 : 0; }},
        {"the setup page over the menu, the pointer moving", 4,
         [](int i) {
             if (i == 0)
                 press(KEY_TAB);
             pointer(SCREEN_W / 2 + 7 * i, SCREEN_H / 2 - 3 * i, 0);
         }},
        {"a line of the page stepped", 2,
         [](int i) {
             if (i == 0) {
                 for (int k = 0; k < 3; ++k)
                     press(KEY_UP);  // round to "Hints"
                 press(KEY_ENTER);
             }
         }},
        {"Escape from the page to the menu", 3,
         [](int i) {
             if (i == 0)
                 press(KEY_ESC);
         }},
        {"the menu resumed", 3,
         [](int i) {
             if (i == 0) {
                 for (int k = 0; k < MainMenu::EntryResume; ++k)
                     press(KEY_DOWN);
                 press(KEY_ENTER);
             }
         }},
        {"the winning dart", 2,
         [&](int i) {
             if (i == 0) {
                 GameSeam(game).player(game.turnView().currentPlayer).remaining = 50;
                 pointer(holderX, holderY, 1);
             } else {
                 pointer(padX, padY, 0);  // the bull
             }
         }},
        {"a key after the result: a new game", 3,
         [](int i) {
             if (i == 0)
                 press(KEY_SPACE);
         }},
    };
    bool won = false;
    for (const Step& step : steps) {
        for (int i = 0; i < step.ticks; ++i) {
            step.act(i);
            ASSERT_FALSE(game.update()) << step.name;
            // As the main loop does: the result stays on the screen until a key.
            if (game.turnView().playPhase == Phase::GameOver) {
                won = true;
                continue;
            }
            game.showFrame();
            drawReference();
            const std::string first = firstDifference(screen, reference);
            ASSERT_EQ("", first) << step.name << ", tick " << i
                                 << ": the screen unlike the whole frame";
        }
    }
    EXPECT_TRUE(won) << "the sequence never reached the result";
    EXPECT_EQ(game.player(1).score(), game.turnView().rules.maxPoints)
        << "the new game did not start";
    key[KEY_ESC] = 0;
}

// A still scene costs no copy at all; a moved pointer, the copy of its old and new box.
TEST_P(FramePixelsTest, AStillSceneShowsNothingAndAMovedPointerItsTwoBoxes)
{
    game.hideMenu();
    pointer(SCREEN_H + 20, SCREEN_H / 3, 0);
    EXPECT_EQ(1, game.showFrame()) << "the first frame is copied whole";
    putpixel(screen, 0, 0, makecol(1, 2, 3));  // a copy now would show here
    EXPECT_EQ(0, game.showFrame());
    EXPECT_EQ(0, game.showFrame());
    EXPECT_EQ(makecol(1, 2, 3), getpixel(screen, 0, 0));

    pointer(SCREEN_H / 2, SCREEN_H / 2, 0);
    ASSERT_EQ(2, game.showFrame());
    const PresentBox* boxes = game.framePresenter().boxes();
    auto text = [](const PresentBox& b) {
        return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
               std::to_string(b.h);
    };
    EXPECT_EQ(std::to_string(SCREEN_H + 20) + "," + std::to_string(SCREEN_H / 3) + " 12x12",
              text(boxes[0]));
    EXPECT_EQ(std::to_string(SCREEN_H / 2) + "," + std::to_string(SCREEN_H / 2) + " 12x12",
              text(boxes[1]));
    EXPECT_EQ(makecol(1, 2, 3), getpixel(screen, 0, 0));
    EXPECT_EQ(0, game.showFrame());
}

// With an option's overlay shown, the pause's and the throw window's counters running
// down compose no whole frame: the pause with the pointer still shows nothing, and the
// dart in hand only its own boxes (a whole frame would paint over the mark at 0, 0).
TEST_P(FramePixelsTest, WithAnOverlayTheRunningCountersComposeNoWholeFrame)
{
    PatchOverlay overlay;
    game.addOverlay(&overlay);
    game.hideMenu();
    pointer(SCREEN_H + 20, SCREEN_H / 3, 0);
    GameSeam(game).turn().startPause(game.currentSettings().fps);
    ASSERT_FALSE(game.update());
    game.showFrame();
    const int mark = makecol(40, 200, 90);
    putpixel(game.backBuffer(), 0, 0, mark);
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(game.update());
        ASSERT_GT(game.turnView().pauseTicks, 0);
        EXPECT_EQ(0, game.showFrame()) << "pause tick " << i;
    }
    EXPECT_EQ(mark, getpixel(game.backBuffer(), 0, 0)) << "a whole frame was composed";
    while (game.turnView().pauseTicks >= 0)
        ASSERT_FALSE(game.update());

    const Pad& pad = GameSeam(game).pad();
    const int holderX = static_cast<int>(pad.x) + pad.size / 2;
    const int holderY =
        static_cast<int>(pad.y) + pad.size + (SCREEN_H - static_cast<int>(pad.y) - pad.size) / 2;
    pointer(holderX, holderY, 1);
    ASSERT_FALSE(game.update());
    ASSERT_TRUE(game.turnView().playPhase == Phase::DartInHand);
    game.showFrame();
    putpixel(game.backBuffer(), 0, 0, mark);
    // Held above the holder, the throw window runs down.
    pointer(holderX, static_cast<int>(pad.y) + pad.size / 2, 1);
    for (int i = 0; i < 4; ++i) {
        const int window = game.turnView().throwTicks;
        ASSERT_FALSE(game.update());
        ASSERT_TRUE(game.turnView().playPhase == Phase::DartInHand);
        ASSERT_LT(game.turnView().throwTicks, window);
        game.showFrame();
    }
    EXPECT_EQ(mark, getpixel(game.backBuffer(), 0, 0)) << "a whole frame was composed";
    game.draw();
    EXPECT_EQ("", firstDifference(screen, game.backBuffer()))
        << "the screen unlike the whole frame";
}

INSTANTIATE_TEST_SUITE_P(Modes, FramePixelsTest,
                         ::testing::Values(Mode{640, 480, 32}, Mode{640, 480, 16},
                                           Mode{640, 480, 24}, Mode{640, 480, 8},
                                           Mode{800, 600, 32}, Mode{1000, 700, 15},
                                           Mode{1920, 1080, 32}),
                         modeName);
