/*
 * Draws frames of a real game into its back buffer and reads the pixels back to see what was drawn
 * and where. The fixture makes the buffer and the scene, begins a game and hides the menu; a test
 * then plants state through GameSeam, the mouse variables or overlays, calls draw and checks
 * colours. The strip right of the board is tested with overlays that note the area they are
 * handed, or that wrap a real overlay and note the rows it lit. A derived fixture puts score board
 * pictures on disk before the scene is made.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "hints/checkout_hint_overlay.h"
#include "history/history_notice.h"
#include "history/history_recorder.h"
#include "loading/fonts.h"
#include "match/hud_overlay_of.h"
#include "opponent/computer_label.h"
#include "practice/practice_overlay.h"
#include "practice/practice_session.h"
#include "settings/settings.h"
#include "stats/match_stats.h"
#include "stats/stats_overlay.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"
#include "strategy/target.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/planted_expected_scores.h"

namespace {

// The marker's colour, and that of the planted cursor sprite in the pointer tests.
const Rgb green{0, 255, 0};
const Rgb white{255, 255, 255};

class GameDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 32 bits keep all eight bits of each colour part, so a pixel read back can be compared
        // for equality with the colour drawn.
        startHeadless(640, 480, 32);
        Settings read;
        loadSettings("darts.ini", read);
        game.useSettings(read);
        // Must come before initScene, so that pictures a derived fixture writes are on disk when
        // the scene is made.
        prepareFiles();
        ASSERT_TRUE(game.makeBackBuffer());  // made before the timer in a real start-up
        ASSERT_FALSE(game.initScene().isError());
        game.begin();
        game.hideMenu();
        // Allegro's mouse variables are global and outlive a test; without this a planted pointer
        // or button would carry over into the next one.
        mouse_x = 0;
        mouse_y = 0;
        mouse_b = 0;
    }

    virtual void prepareFiles() {}

    // Pixels of the colour in the box [x0, x1) x [y0, y1).
    int count(Rgb colour, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += colourAt(game.backBuffer(), x, y) == colour;
        return n;
    }

    // True when the buffer shows exactly the library font's pixels of the text at (x, y).
    bool showsText(int x, int y, const char* text, Rgb colour)
    {
        const int w = text_length(font, text);
        const int h = text_height(font);
        BITMAP* expected = create_bitmap(w, h);
        clear_to_color(expected, makecol(0, 0, 0));
        textout_ex(expected, font, text, 0, 0, makecol(colour.r, colour.g, colour.b), -1);
        bool same = true;
        // Both sides must agree on which pixels have the text's colour, so a missing pixel and an
        // extra one both fail, while the background may have any other colour. "Player 1: 451" is
        // 13 characters of 8 x 8, a box of 104 x 8 pixels.
        for (int yy = 0; yy < h && same; ++yy)
            for (int xx = 0; xx < w && same; ++xx)
                same = (colourAt(expected, xx, yy) == colour) ==
                       (colourAt(game.backBuffer(), x + xx, y + yy) == colour);
        destroy_bitmap(expected);
        return same;
    }

    // Declared before game, so it is constructed first and destroyed last and spans the game's
    // whole life.
    TempWorkDir dir;
    Game game;
};

}  // namespace

TEST_F(GameDrawTest, TheMarkerSitsBesideThePlayerToThrow)
{
    game.draw();
    // The players' text rows start at y 10 and 20 and are eight pixels high, so 14 and 24 lie
    // inside them.
    EXPECT_EQ(green, colourAt(game.backBuffer(), 486, 14));
    EXPECT_NE(green, colourAt(game.backBuffer(), 486, 24));
    GameSeam(game).setCurrentPlayer(1);
    game.draw();
    EXPECT_EQ(green, colourAt(game.backBuffer(), 486, 24));
    EXPECT_NE(green, colourAt(game.backBuffer(), 486, 14));
}

TEST_F(GameDrawTest, TheTextDisplayShowsScoresPointsAndTotalInTheirRows)
{
    GameSeam(game).player(0).remaining = 451;
    GameSeam(game).player(1).remaining = 7;
    GameSeam(game).setPoints(50);
    GameSeam(game).setTurnTotal(68);
    game.draw();
    const Rgb yellow{255, 255, 0};
    EXPECT_TRUE(showsText(492, 10, "Player 1: 451", white));
    EXPECT_TRUE(showsText(492, 20, "Player 2: 7", white));
    EXPECT_TRUE(showsText(504, 34, "points = 50", yellow));
    EXPECT_TRUE(showsText(504, 48, "total = 68", yellow));
    EXPECT_FALSE(showsText(492, 10, "Player 1: 501", white)) << "the check can tell numbers apart";
}

TEST_F(GameDrawTest, NextPlayerShowsOnlyWhileThePauseHasTicksLeft)
{
    // Pairs of pause ticks and whether the line shows. -1 stands for no pause, made by startGame;
    // 0 is a pause that has run out.
    const int cases[][2] = {{-1, 0}, {0, 0}, {1, 1}, {99, 1}};
    for (const auto& c : cases) {
        if (c[0] >= 0)
            GameSeam(game).turn().startPause(c[0]);
        else
            GameSeam(game).turn().startGame();
        game.draw();
        const int lit = count(white, 504, 450, 640, 458);
        if (c[1])
            EXPECT_GT(lit, 20) << "pause ticks " << c[0];
        else
            EXPECT_EQ(0, lit) << "pause ticks " << c[0];
    }
}

TEST_F(GameDrawTest, DrawingLeavesTheDartInHandWhereItIs)
{
    // The dart in hand is dart(2), the last of the three. A draw that carried it along would take
    // it towards the mouse at (300, 200).
    GameSeam(game).turn().takeDart(5);
    mouse_x = 300;
    mouse_y = 200;
    const float x = game.dart(2).x;
    const float y = game.dart(2).y;
    const int angle = game.dart(2).angle;
    game.draw();
    game.draw();
    EXPECT_EQ(x, game.dart(2).x);
    EXPECT_EQ(y, game.dart(2).y);
    EXPECT_EQ(angle, game.dart(2).angle);
}

TEST_F(GameDrawTest, ThePointerIsDrawnInPlayButNotUnderTheMenu)
{
    // The frame shows whatever cursorSprite points to, so the global has to be put back before the
    // planted bitmap is destroyed.
    BITMAP* const saved = cursorSprite;
    BITMAP* sprite = create_bitmap(4, 4);
    clear_to_color(sprite, makecol(0, 255, 0));
    cursorSprite = sprite;
    mouse_x = 100;
    mouse_y = 30;

    game.draw();
    EXPECT_EQ(green, colourAt(game.backBuffer(), 101, 31));
    game.showMenu();
    game.draw();
    EXPECT_NE(green, colourAt(game.backBuffer(), 101, 31));

    cursorSprite = saved;
    destroy_bitmap(sprite);
}

TEST_F(GameDrawTest, TheHolderPictureCoversTheNextPlayerLine)
{
    // The picture from (480, 400) reaches x 639 and y 479, so it includes the line's rows 450 to
    // 457, which the running pause would otherwise light.
    GameSeam(game).holder().reset(create_bitmap(160, 80));
    clear_to_color(GameSeam(game).holder().get(), makecol(10, 20, 30));
    GameSeam(game).turn().startPause(50);
    game.draw();
    EXPECT_EQ((Rgb{10, 20, 30}), colourAt(game.backBuffer(), 480, 400));
    EXPECT_EQ(0, count(white, 504, 450, 640, 458));
}

namespace {

// Another player's source: it never moves.
class StillSource : public InputSource {
public:
    PointerInput pointer(const TurnView&) override { return PointerInput{}; }
};

// The overlay's whole contribution to a frame's state: shows fills it in, and the drawing calls
// work from this value and not from the game.
struct MarkingShown {
    int phase = 0;
    int changes = 0;
};

// Marks what it is asked to draw with a pixel of its own and keeps the calls.
class MarkingOverlay : public HudOverlayOf<MarkingShown> {
public:
    MarkingShown shows(const TurnView& view) const override
    {
        return MarkingShown{static_cast<int>(view.phase), changes};
    }
    void drawShownOverBoard(BITMAP* target, const MarkingShown& shows) override
    {
        trace += "board;";
        phase = static_cast<Phase>(shows.phase);
        putpixel(target, 10, 10, makecol(1, 2, 3));
    }
    void drawShown(BITMAP* target, const HudArea& hud, const MarkingShown&) override
    {
        trace += "hud;";
        area = hud;
        putpixel(target, hud.x, hud.y, makecol(4, 5, 6));
    }
    // Notes the number of places but only the first one's position, so it needs at least one
    // place.
    void drawGameOver(BITMAP*, const HudArea* places, int parts, const TurnView&) override
    {
        trace += "over " + std::to_string(parts) + " at " + std::to_string(places[0].x) + " " +
                 std::to_string(places[0].y) + ";";
    }
    HudWant want(int, FONT*) const override { return wants; }
    HudResultWant resultWant(FONT*) const override { return result; }
    std::string trace;
    int changes = 0;  // counted up with every change to what it wants
    HudArea area;
    // As much of the area as there is, by default.
    HudWant wants{1000, 10, 0, HudPlace::Fill};
    // 20 rows high: centred on a panel of 52 rows at y 214 it starts at 214 + 26 - 10 = 230, and x
    // 451 is four pixels right of the panel's end at 447.
    HudResultWant result{50, 20, {0, 0}, {0, 0}};
    Phase phase = Phase::Menu;
};

// Draws a real overlay through a bitmap of its own, to tell which rows of the frame it lit;
// with the player to throw at 40, so that a checkout hint shows.
class RowsOverlay : public HudOverlay {
public:
    // Keeps a reference, so the wrapped overlay must outlive this one.
    explicit RowsOverlay(HudOverlay& inner) : inner(inner) {}
    ~RowsOverlay() override { destroy_bitmap(own); }
    // The destructor frees own, so a copy would free the same bitmap twice.
    RowsOverlay(const RowsOverlay&) = delete;
    RowsOverlay& operator=(const RowsOverlay&) = delete;

    HudShown shown(const TurnView& view) const override
    {
        // A copy of the view: the wrapped overlay sees 40 left while the game's score stays as it
        // is.
        TurnView atAFinish = view;
        atAFinish.scores[view.currentPlayer] = 40;
        return inner.shown(atAFinish);
    }
    void drawHud(BITMAP* target, const HudArea& area, const HudShown& shown) override
    {
        // Made at the first draw, when the target's size is known, and kept for later ones.
        if (!own)
            own = create_bitmap(target->w, target->h);
        // The mask colour marks untouched pixels: masked_blit skips them, so the frame gets only
        // what the inner overlay drew, and the scan below takes any other colour as lit.
        clear_to_color(own, bitmap_mask_color(own));
        inner.drawHud(own, area, shown);
        masked_blit(own, target, 0, 0, 0, 0, own->w, own->h);
        // The scan starts at x SCREEN_H, 480, the strip's left edge, and leaves a row at its first
        // lit pixel.
        rows.assign(own->h, false);
        for (int y = 0; y < own->h; ++y)
            for (int x = SCREEN_H; x < own->w && !rows[y]; ++x)
                rows[y] = getpixel(own, x, y) != bitmap_mask_color(own);
    }
    // Passed through, so that the strip is shared out as it would be for the real overlay.
    HudWant want(int width, FONT* text) const override { return inner.want(width, text); }

    std::vector<bool> rows;

private:
    HudOverlay& inner;
    BITMAP* own = nullptr;
};

}  // namespace

TEST_F(GameDrawTest, TheMousePointerIsDrawnOnlyForAPlayerAtTheMouse)
{
    BITMAP* const saved = cursorSprite;
    BITMAP* sprite = create_bitmap(4, 4);
    clear_to_color(sprite, makecol(0, 255, 0));
    cursorSprite = sprite;
    mouse_x = 100;
    mouse_y = 30;
    StillSource still;

    // Index 1 is the second player, so the pointer stays visible until the turn changes.
    game.setInputSource(1, &still);
    game.draw();
    EXPECT_EQ(green, colourAt(game.backBuffer(), 101, 31)) << "player 1 is at the mouse";
    GameSeam(game).setCurrentPlayer(1);
    game.draw();
    EXPECT_NE(green, colourAt(game.backBuffer(), 101, 31));
    game.setInputSource(1, nullptr);
    game.draw();
    EXPECT_EQ(green, colourAt(game.backBuffer(), 101, 31)) << "back at the mouse";

    cursorSprite = saved;
    destroy_bitmap(sprite);
}

TEST_F(GameDrawTest, OverlaysDrawOverTheBoardAndInTheFreeStripBeneathTheTextDisplay)
{
    MarkingOverlay overlay;
    game.addOverlay(&overlay);
    game.draw();
    EXPECT_EQ("board;hud;", overlay.trace);
    EXPECT_EQ(Phase::Waiting, overlay.phase);
    EXPECT_EQ((Rgb{1, 2, 3}), colourAt(game.backBuffer(), 10, 10));
    EXPECT_EQ((Rgb{4, 5, 6}), colourAt(game.backBuffer(), 482, 62));
    // The strip from x 480 and y 60, less its margins.
    EXPECT_EQ(482, overlay.area.x);
    EXPECT_EQ(62, overlay.area.y);
    // 160 columns less a margin of 2 on either side.
    EXPECT_EQ(156, overlay.area.w);
    EXPECT_EQ(240, overlay.area.y + overlay.area.h) << "down to the pad's top at 240";

    overlay.trace.clear();
    game.gameOver();
    // Right of the result's panel of the library font, (193, 214) 254 x 52, and centred on it.
    EXPECT_EQ("board;hud;over 1 at 451 230;", overlay.trace);
}

// Each overlay is given rows of its own: the stacked ones by rank from the top, at their
// full height while they all fit, and one that fills takes the rest.
TEST_F(GameDrawTest, EachOverlayIsGivenRowsOfItsOwnByRank)
{
    // They are added as low, high, fill, but their ranks 5, 1 and 3 put them from the top as high,
    // fill, low.
    MarkingOverlay low, high, fill;
    // A want gives the full height, the least height, the rank and the place.
    low.wants = HudWant{30, 10, 5, HudPlace::Stacked};
    high.wants = HudWant{20, 10, 1, HudPlace::Stacked};
    fill.wants = HudWant{500, 40, 3, HudPlace::Fill};
    game.addOverlay(&low);
    game.addOverlay(&high);
    game.addOverlay(&fill);
    game.draw();
    EXPECT_EQ(62, high.area.y);
    EXPECT_EQ(20, high.area.h);
    EXPECT_EQ(83, fill.area.y) << "a pixel below the one ranked above";
    // The filler gets rows 83 to 208, 126 of them; row 209 is the gap above low.
    EXPECT_EQ(240 - 83 - 1 - 30, fill.area.h) << "what the other two leave";
    EXPECT_EQ(240 - 30, low.area.y);
    EXPECT_EQ(30, low.area.h);

    // Too little room for all three at their full height: the lowest is shortened first.
    fill.wants.least = 145;
    // Two of the strip's 178 rows are gaps. 20 + 145 + 30 = 195 does not fit in the other 176, so
    // low drops to its least and the filler takes the odd row: 20 + 146 + 10 = 176.
    ++fill.changes;
    game.draw();
    EXPECT_EQ(20, high.area.h);
    EXPECT_EQ(146, fill.area.h) << "its least and the one pixel to spare";
    EXPECT_EQ(10, low.area.h);
    EXPECT_EQ(240 - 10, low.area.y);
}

// Options that go together never write over one another in the free area. Before, the
// history's notice stood on a practice session's last line, and a checkout hint on the
// computer's label.
TEST_F(GameDrawTest, OptionsThatGoTogetherKeepToRowsOfTheirOwn)
{
    const int rims[6] = {3, 7, 48, 53, 88, 93};
    PlantedExpectedScores scores;
    const PracticeSession session(*Target::parse("T20"), rims, 480, &scores);
    PracticeOverlay practice(session, 480, 480, 240, 160);
    ComputerLabel label(1, 3);
    const MatchStats stats;
    StatsOverlay statsShown(stats);
    std::FILE* quiet = std::tmpfile();  // no /dev/null in the Windows build
    // A history with nowhere to go, tried: the notice says so for the rest of the run.
    HistoryRecorder stopped("", HistorySession(), quiet);
    ASSERT_FALSE(stopped.recording());
    HistoryNotice notice(stopped);
    const CheckoutAdvisor advisor(rims, Covariance::circular(levelSigma(LEVEL_COUNT)));
    CheckoutHintOverlay hint(advisor);
    // In the order the game adds them.
    const struct {
        const char* what;
        std::vector<HudOverlay*> overlays;
    } cases[] = {
        {"practice", {&statsShown, &notice, &practice}},
        {"against the computer", {&label, &hint, &statsShown, &notice}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A game for each case, so that no overlay of the case before shares the strip.
        Game fresh;
        ASSERT_TRUE(fresh.makeBackBuffer());
        ASSERT_FALSE(fresh.initScene().isError());
        fresh.begin();
        fresh.hideMenu();
        // The game is given addresses, and RowsOverlay cannot be copied or moved; unique_ptr keeps
        // each one in place while the vector grows.
        std::vector<std::unique_ptr<RowsOverlay>> rows;
        for (HudOverlay* overlay : c.overlays) {
            rows.push_back(std::make_unique<RowsOverlay>(*overlay));
            fresh.addOverlay(rows.back().get());
        }
        fresh.draw();
        // An overlay that lit nothing would overlap nothing, so each must first be seen to show
        // something. Then every pair is compared once over the free area's rows, 60 to 239.
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NE(std::find(rows[i]->rows.begin(), rows[i]->rows.end(), true),
                      rows[i]->rows.end())
                << "overlay " << i << " shows something";
            for (size_t j = i + 1; j < rows.size(); ++j)
                for (int y = 60; y < 240; ++y)
                    EXPECT_FALSE(rows[i]->rows[y] && rows[j]->rows[y])
                        << "overlays " << i << " and " << j << " both on row " << y;
        }
    }
    std::fclose(quiet);
}

namespace {

class GameScoreBoardDrawTest : public GameDrawTest {
protected:
    void prepareFiles() override
    {
        const char* const names[] = {"score1.tga", "score2.tga", "numbers.tga"};
        const int sizes[][2] = {{160, 120}, {160, 120}, {70, 16}};
        for (int i = 0; i < 3; ++i) {
            BITMAP* picture = create_bitmap(sizes[i][0], sizes[i][1]);
            // Reds of 0, 20 and 40 over one green and blue: no picture holds pure white or green,
            // which the counts below look for.
            clear_to_color(picture, makecol(20 * i, 40, 60));
            save_bitmap(names[i], picture, nullptr);
            destroy_bitmap(picture);
        }
    }
};

}  // namespace

TEST_F(GameScoreBoardDrawTest, WithAllThreePicturesTheTextDisplayIsNotDrawn)
{
    ASSERT_TRUE(GameSeam(game).scoreBoard().complete());
    GameSeam(game).turn().startPause(50);
    game.draw();
    // The box spans the full height, so it includes the next player line, which the pause of 50
    // would light in the text display.
    EXPECT_EQ(0, count(white, 492, 0, 640, 480));
    EXPECT_EQ(0, count(green, 480, 0, 640, 30));
}

TEST_F(GameScoreBoardDrawTest, TheOverlaysStripStartsBelowTheScoreBoardPicture)
{
    MarkingOverlay overlay;
    game.addOverlay(&overlay);
    game.draw();
    // Without the picture the strip began at 62; now 118 rows are left above the pad.
    EXPECT_EQ(122, overlay.area.y) << "the picture's 120 rows and the margin";
    EXPECT_EQ(240, overlay.area.y + overlay.area.h);
}
