/*
 * Builds the game for many option combinations at three window sizes and checks that its panels
 * and result summaries fit. Each combination is drawn once without and once with the history
 * notice, then the layout's rectangles are compared with the window, the frame's parts and each
 * other. Rectangles alone do not prove that text fits, so each overlay also draws by itself on a
 * blank canvas, where pixels outside its boxes are counted. Overlays and their places are matched
 * by index throughout.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/match_session.h"
#include "history/history_notice.h"
#include "history/history_recorder.h"
#include "history/history_session.h"
#include "loading/fonts.h"
#include "match/hud_layout.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"

namespace {

// Every option that adds a panel, at each window size the game is played at: the panels
// of any combination keep clear of each other and of the described frame, and each one's
// text keeps inside its own rectangle, in the game's own font.

struct Size {
    // Used for the bitmap, the ini file and the expected window rectangle alike, so the three
    // cannot drift apart.
    int w, h;
};
const Size SIZES[] = {{640, 480}, {800, 600}, {1920, 1080}};

// Names as long as the game keeps them: the widest result and column heads there are.
const char* const LONG_NAME_1 = "Bartholomew Featherstonehaugh-Smythe Jr";
const char* const LONG_NAME_2 = "Maximiliana Wolfeschlegelsteinhausen";

// Each is played without and with the history's notice that it is not recording.
struct Combination {
    // What the combination is made of, in words; it goes into the trace so that a failure names
    // its options.
    Options options;
    std::string what;
};

// Gives 24 x01 games (2 x 2 x 2 x 3 formats), 2 of practice, 6 of Cricket and 3 solo games: 35 in
// all, so 70 layouts for each window size. An option that adds a panel must be added here to be
// covered.
std::vector<Combination> combinations()
{
    std::vector<Combination> all;
    const MatchFormat formats[] = {MatchFormat{}, MatchFormat{3, 0}, MatchFormat{3, 2}};
    auto add = [&](Options o, const std::string& what) {
        // The history option stays off in every combination; the notice comes from the test's own
        // stopped recorder instead. The options are taken by value, so this changes the copy only.
        o.history = false;
        all.push_back({o, what});
    };
    for (int computer = 0; computer < 2; ++computer)
        for (int hints = 0; hints < 2; ++hints)
            for (int stats = 0; stats < 2; ++stats)
                for (const MatchFormat& format : formats) {
                    Options o;
                    o.computerLevel = computer ? 3 : 0;
                    o.hints = hints == 1;
                    o.stats = stats == 1;
                    o.match = format;
                    o.playerNames = {LONG_NAME_1, computer ? "Player 2" : LONG_NAME_2};
                    add(o, std::string("x01") + (computer ? " computer" : "") +
                               (hints ? " hints" : "") + (stats ? " stats" : "") + " legs " +
                               std::to_string(format.legs) + " sets " +
                               std::to_string(format.sets));
                }
    for (int stats = 0; stats < 2; ++stats) {
        Options o;
        o.practiceTarget = "T20";
        o.stats = stats == 1;
        o.playerNames = {LONG_NAME_1, "Player 2"};
        add(o, std::string("practice") + (stats ? " stats" : ""));
    }
    for (int computer = 0; computer < 2; ++computer)
        for (const MatchFormat& format : formats) {
            Options o;
            o.game = GameKind::Cricket;
            o.computerLevel = computer ? 3 : 0;
            o.match = format;
            o.playerNames = {LONG_NAME_1, computer ? "Player 2" : LONG_NAME_2};
            add(o, std::string("cricket") + (computer ? " computer" : "") + " legs " +
                       std::to_string(format.legs) + " sets " + std::to_string(format.sets));
        }
    for (GameKind solo : {GameKind::AroundTheClock, GameKind::Bobs27, GameKind::OneTwoOne}) {
        Options o;
        o.game = solo;
        o.playerNames = {LONG_NAME_1, "Player 2"};
        add(o, std::string("solo ") + gameKindName(solo));
    }
    return all;
}

// The game's generated pictures, fonts and sounds, as the player's folder holds them.
void copyAssets(const TempWorkDir& dir)
{
    // copy_file throws if the target exists or the source is a directory, so this needs a fresh
    // folder and a flat asset directory. It runs before darts.ini is written, so the test's window
    // size is the one that stands.
    for (const auto& entry : std::filesystem::directory_iterator(TARVELIN_ASSET_DIR))
        std::filesystem::copy_file(entry.path(),
                                   std::filesystem::path(dir.path()) / entry.path().filename());
}

// What an overlay drew alone on a blank bitmap: how many pixels, and how many of them
// outside the boxes it was given.
struct Drawn {
    int lit = 0;
    int outside = 0;
};

// The canvas is cleared on each call, so earlier drawings never count. A pixel is lit if it
// differs from the mask colour, and outside if no single box holds it. Allegro clips at the
// bitmap's edge, so text running off the window is not counted here; the tests of the rectangles
// against the window cover that side.
template <typename Draw>
Drawn drawnBy(BITMAP* canvas, const std::vector<HudBox>& given, Draw draw)
{
    const std::uint32_t blank = static_cast<std::uint32_t>(bitmap_mask_color(canvas));
    clear_to_color(canvas, static_cast<int>(blank));
    draw(canvas);
    Drawn d;
    // Read straight from the rows: the canvas is 32-bit, and a whole window at 1920 x 1080
    // for every panel of every combination is too many calls of getpixel.
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x)
            if (reinterpret_cast<const std::uint32_t*>(canvas->line[y])[x] != blank) {
                ++d.lit;
                // Boxes leave out their right and lower edges, so one pixel is a box of size 1.
                // With a box from 0,0 to 10,5 the pixel 9,4 is inside and 10,4 is outside.
                const HudBox pixel{x, y, x + 1, y + 1};
                bool in = false;
                for (const HudBox& box : given)
                    in = in || box.holds(pixel);
                d.outside += in ? 0 : 1;
            }
    return d;
}

std::string text(const HudBox& b)
{
    // The mixed brackets show that the first corner belongs to the box and the second does not.
    return "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " - " + std::to_string(b.x1) +
           "," + std::to_string(b.y1) + ")";
}

class HudLayoutCombinations : public ::testing::TestWithParam<Size> {};

TEST_P(HudLayoutCombinations, PanelsNeverOverlapAndTheirTextKeepsInside)
{
    const Size size = GetParam();
    TempWorkDir dir;
    copyAssets(dir);
    // The game's configured size has to match the headless screen started below, and both are set
    // before any Game is built.
    dir.write("darts.ini", "[GENERAL]\nw = " + std::to_string(size.w) +
                               "\nh = " + std::to_string(size.h) + "\n");
    startHeadlessPlay();
    startHeadless(size.w, size.h, 32);
    std::FILE* quiet = std::tmpfile();
    // A history with nowhere to go, tried: its notice shows for the rest of the run.
    HistoryRecorder stopped("", HistorySession(), quiet);
    // The notice has something to show only while its recorder is not recording, so the rest of
    // the test depends on this.
    ASSERT_FALSE(stopped.recording());
    HistoryNotice notice(stopped);

    for (const Combination& c : combinations()) {
        Game game(c.options);
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        // Allegro's font is its built-in one. If smallFont were the same, text would be measured
        // in letters of another size and the fit would prove nothing.
        ASSERT_NE(smallFont, font) << "the game's own font from font.dat";
        ASSERT_TRUE(GameSeam(game).scoreBoard().complete());
        // Declared after the game, so it is destroyed before the game it refers to.
        MatchSession session(game, c.options, quiet);
        // The order matters: the notice stays attached once added, so the pass without it has to
        // come first.
        for (const bool noticed : {false, true}) {
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ": " + c.what +
                         (noticed ? " and the history's notice" : ""));
            if (noticed)
                game.addOverlay(&notice);
            game.newGame();
            game.hideMenu();
            game.draw();

            const HudLayout& layout = game.hudPanels();
            const std::vector<HudOverlay*>& overlays = game.hudOverlays();
            // A panel the layout dropped could not overlap anything, so without this check a
            // missing panel might go unnoticed.
            EXPECT_EQ(0, layout.leftOut()) << "every panel has room";
            if (!overlays.empty()) {
                EXPECT_EQ(smallFont, layout.text());
            }

            const HudScene scene = game.hudScene();
            const HudBox window{0, 0, size.w, size.h};
            // The board is a square as high as the window: at 1920 x 1080 it covers the left 1080
            // pixels.
            const HudBox board{0, 0, size.h, size.h};
            const HudBox free = HudBox::of(HudLayout::freeArea(scene));
            const HudBox described[] = {board, scene.scoreDisplay, scene.pad, scene.holder,
                                        scene.restDarts};
            EXPECT_TRUE(window.holds(scene.result)) << "the result " << text(scene.result);

            // The view that shows the most: a finish to route, the first player to throw.
            TurnView view = game.turnView();
            // 141 can be finished in three darts, for example T20, T19, D12 (60 + 57 + 24). Only
            // this copy of the view changes, not the game's own score.
            view.scores[0] = 141;
            // create_bitmap uses the current colour depth, which must be 32 bits because drawnBy
            // reads the rows as 32-bit values.
            BITMAP* canvas = create_bitmap(size.w, size.h);
            ASSERT_NE(canvas, nullptr);
            std::vector<HudBox> shown;
            // Starts with the result's own box, so every summary is checked against it as well as
            // against the summaries placed before it.
            std::vector<HudBox> results{scene.result};
            for (size_t i = 0; i < overlays.size(); ++i) {
                HudOverlay* const overlay = overlays[i];
                const HudArea& place = layout.place(static_cast<int>(i));
                const HudBox box = HudBox::of(place);
                SCOPED_TRACE("panel " + std::to_string(i) + " at " + text(box));
                // Asked again at the width the layout really gave, as the height needed can depend
                // on it. A least height of 0 means the panel has nothing to show now, and its
                // checks are skipped.
                const HudWant want = overlay->want(place.w, smallFont);
                if (want.least > 0) {
                    EXPECT_GE(place.h, want.least) << "at least its short form";
                    EXPECT_TRUE(free.holds(box)) << "inside the free area " << text(free);
                    for (const HudBox& other : described)
                        EXPECT_FALSE(box.overlaps(other)) << "over the frame's " << text(other);
                    // Each panel is compared with those before it, so every pair is checked once.
                    for (const HudBox& other : shown)
                        EXPECT_FALSE(box.overlaps(other)) << "over the panel at " << text(other);
                    shown.push_back(box);
                    const Drawn d = drawnBy(canvas, {box},
                                            [&](BITMAP* b) { overlay->drawHud(b, place, view); });
                    // A panel that drew nothing would pass the next check without proving
                    // anything.
                    EXPECT_GT(d.lit, 0) << "it shows something";
                    EXPECT_EQ(0, d.outside) << "its text keeps within it";
                }

                const int parts = layout.resultParts(static_cast<int>(i));
                // An overlay may have a panel but no summary after a win. Skipping is fine here
                // because nothing but the summary's checks follows in the loop.
                if (!overlay->resultWant(smallFont).any())
                    continue;
                ASSERT_GT(parts, 0) << "its summary has a place after a win";
                std::vector<HudBox> given;
                // A summary can be split over several places. They are also checked against each
                // other, since each joins the results before the next is tested.
                for (int p = 0; p < parts; ++p) {
                    const HudBox part = HudBox::of(layout.resultPlaces(static_cast<int>(i))[p]);
                    EXPECT_TRUE(window.holds(part)) << text(part);
                    for (const HudBox& other : results)
                        EXPECT_FALSE(part.overlaps(other)) << text(part) << " over " << text(other);
                    results.push_back(part);
                    given.push_back(part);
                }
                // All parts are drawn in one call, so a pixel counts as inside when any of the
                // given places holds it.
                const Drawn d = drawnBy(canvas, given, [&](BITMAP* b) {
                    overlay->drawGameOver(b, layout.resultPlaces(static_cast<int>(i)), parts, view);
                });
                EXPECT_GT(d.lit, 0);
                EXPECT_EQ(0, d.outside) << "the summary keeps within its places";
            }
            destroy_bitmap(canvas);
        }
        // The notice outlives this game and is used again with the next combination's.
        game.removeOverlay(&notice);
    }
    std::fclose(quiet);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayoutCombinations, ::testing::ValuesIn(SIZES),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
