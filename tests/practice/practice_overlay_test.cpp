/*
 * Checks what the practice overlay paints by reading pixels back from a black 640 x 480 bitmap.
 * Each test builds a session, lays an overlay over it and draws, over the board or into the text
 * area, then looks for cyan and white pixels or for whole lines of text. The overlay follows the
 * session it was given, so darts thrown after it was built show at the next draw. Planted scores
 * make the map's headline predictable.
 */
#include "match/hud_text.h"
#include "practice/practice_overlay.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "board/board.h"
#include "practice/practice_session.h"
#include "support/headless.h"
#include "support/planted_expected_scores.h"
#include "support/text_mask.h"

namespace {

// Percents of the board's radius. On the 480 pixel board the radius is 240, so 48 and 53 put the
// treble's edges at 115.2 and 127.2 pixels.
const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const Rgb CYAN{0, 255, 255};
const Rgb WHITE{255, 255, 255};
const double PI = 3.14159265358979323846;

// A text that does not parse fails the test but does not stop it; the default target only lets the
// function return.
Target target(const char* text)
{
    const std::optional<Target> t = Target::parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(Target{});
}

// The right and bottom bounds are left out, so neighbouring areas can share a bound without
// counting a pixel twice. Only the exact colour counts.
int countColour(BITMAP* b, const Rgb& colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += colourAt(b, x, y) == colour ? 1 : 0;
    return n;
}

// Cyan within `reach` pixels of (x, y).
bool cyanNear(BITMAP* b, double x, double y, int reach = 1)
{
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    // The + 1 makes up for the bound countColour leaves out: a reach of 1 looks at 3 x 3 pixels
    // around the rounded point.
    return countColour(b, CYAN, cx - reach, cy - reach, cx + reach + 1, cy + reach + 1) > 0;
}

class PracticeOverlayTest : public ::testing::Test {
protected:
    // The mode is set first, since both create_bitmap and makecol go by the current colour depth.
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        frame = create_bitmap(640, 480);
        clear_to_color(frame, makecol(0, 0, 0));
    }
    void TearDown() override { destroy_bitmap(frame); }

    // The game's layout at 640 x 480: the board at the top left, the pad at (480, 240).
    PracticeOverlay overlayFor(const PracticeSession& session)
    {
        // The pad's 160 pixels are a third of the board's 480, so a board point (x, y) appears on
        // the pad at (480 + x / 3, 240 + y / 3).
        return PracticeOverlay(session, 480, 480, 240, 160);
    }

    BITMAP* frame = nullptr;
    // A member, so it outlives the sessions that the test bodies make with its address.
    PlantedExpectedScores source;
    TurnView playing;
};

TEST_F(PracticeOverlayTest, OutlinesTheTreble20OnTheBoardAndThePad)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    PracticeOverlay overlay = overlayFor(session);
    overlay.drawOverBoard(frame, playing);

    // The treble band at the top runs from 115 to 127 pixels above the centre (240, 240);
    // its sides are the wires at 261 and 279 degrees.
    struct Point {
        double x, y;
    };
    // The screen's y grows downward, so 270 degrees points up, to the middle of the 20.
    auto polar = [](double degrees, double r) {
        return Point{240 + r * std::cos(degrees * PI / 180),
                     240 + r * std::sin(degrees * PI / 180)};
    };
    // Two points on the arcs and two on the side wires. The arc points are 5 degrees off the
    // middle, about 10 pixels to the side, so that the aim cross cannot be taken for the outline.
    const Point onOutline[] = {polar(265, 115.2), polar(275, 127.2), polar(261, 121),
                               polar(279, 121)};
    for (const Point& p : onOutline) {
        EXPECT_TRUE(cyanNear(frame, p.x, p.y)) << p.x << "," << p.y;
        // The pad shows the same at a third of the size.
        EXPECT_TRUE(cyanNear(frame, 480 + p.x / 3, 240 + p.y / 3)) << "pad " << p.x << "," << p.y;
    }
    // The cross on the aim point, in the middle of the band.
    EXPECT_EQ(colourAt(frame, 240, 240 - 121), CYAN);
    // The aim is 0.505 * 240 = 121 pixels up. Four pixels to the side is still far from the side
    // wires, some 19 pixels out, so cyan here comes from the cross.
    EXPECT_EQ(colourAt(frame, 244, 240 - 121), CYAN);
    // Nothing on the other treble segments or in the bottom half of board and pad.
    EXPECT_FALSE(cyanNear(frame, polar(252, 121).x, polar(252, 121).y, 3));
    // 252 and 288 degrees are the middles of the two neighbouring sectors, 18 degrees to either
    // side.
    EXPECT_FALSE(cyanNear(frame, polar(288, 121).x, polar(288, 121).y, 3));
    EXPECT_EQ(countColour(frame, CYAN, 0, 240, 480, 480), 0);
    // The pad's middle is at 240 + 160 / 2 = 320.
    EXPECT_EQ(countColour(frame, CYAN, 480, 320, 640, 480), 0);
    EXPECT_EQ(countColour(frame, CYAN, 480, 0, 640, 240), 0) << "the pad starts at 240";
}

// Where the painted board changes colour within two pixels of (x, y): on a wire or an edge.
bool paintedEdgeNear(BITMAP* painted, int x, int y)
{
    // Comparing with the middle pixel is enough: if all 25 pixels equal it, no edge runs through
    // the square.
    const Rgb first = colourAt(painted, x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (colourAt(painted, x + dx, y + dy) != first)
                return true;
    return false;
}

TEST_F(PracticeOverlayTest, TheOutlineLiesOnThePaintedBoardsEdges)
{
    TempWorkDir dir;  // no board picture: the board is painted from its rims
    for (const char* text : {"T20", "D3", "S11", "T19", "BULL", "OUTER"}) {
        Board board(480, RIMS);
        clear_to_color(frame, makecol(0, 0, 0));
        board.draw(frame);
        // The copy is taken before the overlay draws, which would cover the very edges that are
        // looked for.
        BITMAP* painted = create_bitmap(640, 480);
        blit(frame, painted, 0, 0, 0, 0, 640, 480);

        PracticeSession session(target(text), RIMS, 480, nullptr);
        PracticeOverlay overlay = overlayFor(session);
        overlay.drawOverBoard(frame, playing);
        // The aim is in board radii from the centre, so 240 pixels a radius turn it into a place
        // on the frame.
        const int ax = 240 + static_cast<int>(std::lround(session.aimX() * 240));
        const int ay = 240 + static_cast<int>(std::lround(session.aimY() * 240));
        int outline = 0;
        int offWire = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x) {
                if (colourAt(frame, x, y) != CYAN ||
                    (std::abs(x - ax) <= 6 && std::abs(y - ay) <= 6))
                    continue;  // the aim cross lies inside the target, not on a wire
                ++outline;
                offWire += paintedEdgeNear(painted, x, y) ? 0 : 1;
            }
        // Without this a target that got no outline at all would pass the next check.
        EXPECT_GT(outline, 40) << text;
        EXPECT_EQ(offWire, 0) << text << ": outline pixels away from the board's wires and edges";
        destroy_bitmap(painted);
    }
}

TEST_F(PracticeOverlayTest, BullsAreCircledAndTheOuterBullTwice)
{
    // The radii are 3% and 7% of 240 pixels; circles tells how many of the two apply.
    struct Case {
        const char* text;
        double radii[2];
        int circles;
    } const cases[] = {{"BULL", {7.2, 0}, 1}, {"OUTER", {7.2, 16.8}, 2}};
    for (const Case& c : cases) {
        clear_to_color(frame, makecol(0, 0, 0));
        PracticeSession session(target(c.text), RIMS, 480, nullptr);
        PracticeOverlay overlay = overlayFor(session);
        overlay.drawOverBoard(frame, playing);
        for (int i = 0; i < c.circles; ++i)
            for (int degrees = 20; degrees < 360; degrees += 45) {
                // The angles 20, 65, 110 and so on stay at least 20 degrees off the horizontal and
                // vertical through the centre, so an aim cross there does not pass for the small
                // circle.
                const double a = degrees * PI / 180;
                EXPECT_TRUE(
                    cyanNear(frame, 240 + c.radii[i] * std::cos(a), 240 + c.radii[i] * std::sin(a)))
                    << c.text << " radius " << c.radii[i] << " at " << degrees;
            }
        // Even the larger circle reaches up only to about row 223, so the upper 200 rows stay free
        // of cyan.
        EXPECT_EQ(countColour(frame, CYAN, 0, 0, 480, 200), 0) << c.text;
    }
}

TEST_F(PracticeOverlayTest, TheHudCountsDownToTheAimMapAndThenGivesItsHeadline)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    PracticeOverlay overlay = overlayFor(session);
    const HudArea area{492, 100, 140, 200, font};
    const int lineH = hudLinePitch(font);
    overlay.drawHud(frame, area, playing);
    EXPECT_EQ(textMismatch(frame, CYAN, 492, 100, "Practice: T20"), 0);
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + lineH, "Darts: 0"), 0);
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 2 * lineH, "30 more darts"), 0);
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 3 * lineH, "for your aim map"), 0);

    // Ten turns of three make the thirty darts; the remainders scatter them so that the estimate
    // has a spread.
    for (int t = 0; t < 10; ++t) {
        for (int d = 0; d < 3; ++d) {
            DartEvent e;
            e.boardX = 0.01f * ((t + d) % 4);
            e.boardY = -0.5f + 0.02f * ((t * d) % 3);
            session.dartThrown(e);
            // The one moment at which a single dart is left, so the wording must change from
            // "darts" to "dart".
            if (session.dartsThrown() == 29) {
                clear_to_color(frame, makecol(0, 0, 0));
                overlay.drawHud(frame, area, playing);
                EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 2 * lineH, "1 more dart"), 0);
            }
        }
        // Drawn after 21 darts but before the seventh turn is ended: the count moves with each
        // dart, and 30 - 21 leaves 9.
        if (t == 6) {
            clear_to_color(frame, makecol(0, 0, 0));
            overlay.drawHud(frame, area, playing);
            EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + lineH, "Darts: 21"), 0);
            EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 2 * lineH, "9 more darts"), 0);
        }
        // The events carry no dart number, so it is the end of the tenth turn that makes the map
        // behind the headline.
        session.turnEnded(0);
    }
    clear_to_color(frame, makecol(0, 0, 0));
    overlay.drawHud(frame, area, playing);
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + lineH, "Darts: 30"), 0);
    // The planted map's best aim, (-0.20, 0.45), is 8 mm left of and 6 mm above the middle
    // of the treble 19, (-0.156, 0.480) board radii at 182.8 mm a radius.
    EXPECT_EQ(textMismatch(frame, CYAN, 492, 100 + 2 * lineH, "Aim 6 mm above"), 0);
    // One sentence wrapped to the area's width of 140 pixels, up or down first and sideways
    // second.
    EXPECT_EQ(textMismatch(frame, CYAN, 492, 100 + 3 * lineH, "and 8 mm left of"), 0);
    EXPECT_EQ(textMismatch(frame, CYAN, 492, 100 + 4 * lineH, "T19"), 0);
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 5 * lineH, "46.0 a visit"), 0);
    // The session's own target follows the best aim, so the player can compare the two scores.
    EXPECT_EQ(textMismatch(frame, WHITE, 492, 100 + 6 * lineH, "T20: 42.2 a visit"), 0);
}

TEST_F(PracticeOverlayTest, LinesThatDoNotFitTheAreaAreLeftOut)
{
    PracticeSession session(target("D16"), RIMS, 480, nullptr);
    PracticeOverlay overlay = overlayFor(session);
    const int lineH = hudLinePitch(font);
    // Room for two lines only, the title and the dart count; the countdown would start at 100 + 2
    // * lineH, where no white may appear.
    overlay.drawHud(frame, HudArea{492, 100, 140, 2 * lineH, font}, playing);
    EXPECT_EQ(textMismatch(frame, CYAN, 492, 100, "Practice: D16"), 0);
    EXPECT_EQ(countColour(frame, WHITE, 480, 100 + 2 * lineH, 640, 480), 0);
}

TEST_F(PracticeOverlayTest, TheMapCoversTheBoardInThePauseOrWhenAskedFor)
{
    PracticeSession session(target("T20"), RIMS, 480, &source);
    PracticeOverlay overlay = overlayFor(session);
    TurnView pause;
    pause.phase = Phase::Pause;
    overlay.drawOverBoard(frame, pause);
    // The target's outline is cyan and the frame black, so any white here would come from the map.
    EXPECT_EQ(countColour(frame, WHITE, 0, 0, 480, 480), 0) << "no map before thirty darts";

    for (int i = 0; i < 30; ++i) {
        DartEvent e;
        e.boardX = 0.01f * (i % 5);
        e.boardY = -0.5f + 0.013f * (i % 7);
        session.dartThrown(e);
    }
    // The thirty darts were thrown as one long turn: the map goes by the number of darts, not of
    // turns.
    session.turnEnded(0);
    ASSERT_TRUE(session.mapReady());

    BITMAP* map = session.picture()->bitmap();
    // A point of the map away from the texts, the marker and the target's outline.
    const int x = 400;
    const int y = 400;
    overlay.drawOverBoard(frame, playing);
    // Also shows that the point tells the map from the bare frame; otherwise the equalities below
    // would prove nothing.
    EXPECT_NE(colourAt(frame, x, y), colourAt(map, x, y)) << "not while the player throws";
    overlay.drawOverBoard(frame, pause);
    EXPECT_EQ(colourAt(frame, x, y), colourAt(map, x, y));
    EXPECT_TRUE(cyanNear(frame, 240, 240 - 121)) << "the target stays marked over the map";

    // Wipes the map left by the pause, so the last check can only pass if showMap has it drawn
    // again during play.
    clear_to_color(frame, makecol(0, 0, 0));
    overlay.showMap(true);
    EXPECT_TRUE(overlay.mapShown(playing));
    overlay.drawOverBoard(frame, playing);
    EXPECT_EQ(colourAt(frame, x, y), colourAt(map, x, y));
}

}  // namespace
