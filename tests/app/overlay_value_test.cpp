/*
 * Checks that a HUD overlay draws from the value it handed out and not from the game behind it,
 * and that those values compare correctly. For each row the overlay gives its value for a view,
 * the picture is drawn, the game or the view is changed, and the old value is drawn again and
 * compared pixel by pixel. Allegro has to be started before the first bitmap is made, which the
 * overlay test does at its top.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/match_score_overlay.h"
#include "cricket/marks_table_overlay.h"
#include "engine/match_score.h"
#include "hints/checkout_hint_overlay.h"
#include "loading/owned.h"
#include "opponent/computer_label.h"
#include "practice/practice_overlay.h"
#include "practice/practice_session.h"
#include "rules/cricket.h"
#include "solo/solo_panel_overlay.h"
#include "solo/solo_referee.h"
#include "stats/match_stats.h"
#include "stats/stats_overlay.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"
#include "strategy/target.h"
#include "support/beds.h"
#include "support/headless.h"
#include "support/played_game.h"

// Each overlay draws what it says it shows and nothing else: drawn from a value taken
// before its game moved on, it draws the same pixels after. Were it to read its game while
// drawing, a frame could change with no change to its view, and not be presented.

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};

// The free strip of the HUD at 640 x 480.
HudArea strip()
{
    return HudArea{482, 62, 156, 178, font};
}

// The overlay's drawing of `shown` over the board and in the strip, on black.
BitmapPtr drawn(HudOverlay& overlay, const HudShown& shown)
{
    // create_bitmap leaves the pixels undefined, so without the clearing two drawings of the same
    // value could differ by leftover memory.
    BitmapPtr frame(create_bitmap(640, 480));
    clear_to_color(frame.get(), makecol(0, 0, 0));
    overlay.drawOverBoard(frame.get(), shown);
    overlay.drawHud(frame.get(), strip(), shown);
    return frame;
}

// Counts over the size of the first bitmap, so both must be equally large, as those made by
// drawn() are.
int differingPixels(BITMAP* a, BITMAP* b)
{
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            n += getpixel(a, x, y) != getpixel(b, x, y) ? 1 : 0;
    return n;
}

TurnView throwing(int player, int score)
{
    TurnView view;
    view.phase = view.playPhase = Phase::Waiting;
    view.currentPlayer = player;
    view.dartsLeft = 3;
    view.scores[0] = view.scores[1] = 501;
    // Comes after both scores are set to 501, since it replaces one of them: throwing(1, 100)
    // gives 501 and 100.
    view.scores[player] = score;
    view.rules.doubleOut = true;
    return view;
}

// Ring, multiplier and points are kept in agreement, so treble(20) is worth 60.
Landing treble(int sector)
{
    Landing landing;
    landing.ring = Ring::Triple;
    landing.sector = sector;
    landing.multiplier = 3;
    landing.points = 3 * sector;
    return landing;
}

}  // namespace

TEST(OverlayValue, EachOverlayDrawsFromWhatItSaysItShowsAlone)
{
    startHeadless(640, 480, 32);
    const CheckoutAdvisor advisor(RIMS, Covariance::circular(levelSigma(LEVEL_COUNT)));
    CheckoutHintOverlay hint(advisor);
    MatchScore score(MatchFormat{3, 0});
    MatchScoreOverlay scoreShown(score);
    MatchStats stats;
    StatsOverlay figures(stats);
    Cricket cricket;
    MarksTableOverlay marks(cricket);
    SoloReferee solo(GameKind::AroundTheClock);
    solo.startGame();
    SoloPanelOverlay panel(solo);
    PracticeSession session(*Target::parse("T20"), RIMS, 480, nullptr);
    PracticeOverlay practice(session, 480, 480, 240, 160);

    // Rows with an empty change differ in the view they pass, such as a score of 40 and then 32.
    // The others pass equal views and alter the game the overlay was built on. The changes capture
    // these local objects by reference and are not undone, so a later row starts from what an
    // earlier one left, as the second marks table row does after the treble.
    const struct {
        std::string what;
        HudOverlay* overlay;
        std::function<void()> change;
        TurnView before;
        TurnView after;
    } cases[] = {
        {"the checkout for the thrower's score", &hint, [] {}, throwing(0, 40), throwing(0, 32)},
        {"the checkout for the other thrower", &hint, [] {}, throwing(0, 40), throwing(1, 100)},
        {"the match score after a leg", &scoreShown, [&] { score.legWon(1); }, throwing(0, 501),
         throwing(0, 501)},
        {"the figures after a turn",
         &figures,
         [&] { playGame({301, false, true}, {{"T20", "S5"}}, &stats); },
         throwing(0, 501),
         throwing(0, 501)},
        {"the marks table after a treble", &marks,
         [&] { cricket.throwDart(0, treble(20)); }, throwing(0, 0), throwing(0, 0)},
        {"the marks table's thrower", &marks, [] {}, throwing(0, 0), throwing(1, 0)},
        {"a solo game after a hit", &panel,
         [&] { solo.throwDart(0, bed("S1"), DartOutcome{}); }, throwing(0, 0), throwing(0, 0)},
        {"practice after a dart", &practice, [&] { session.dartThrown(DartEvent{}); },
         throwing(0, 501), throwing(0, 501)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be taken before the change, as it is the old value that is drawn twice.
        const HudShown before = c.overlay->shown(c.before);
        const BitmapPtr first = drawn(*c.overlay, before);
        c.change();
        const HudShown after = c.overlay->shown(c.after);
        EXPECT_FALSE(after == before) << "what it shows changed, so must its value";
        const BitmapPtr again = drawn(*c.overlay, before);
        EXPECT_EQ(0, differingPixels(first.get(), again.get()))
            << "the same value drew other pixels once the game had moved on";
        const BitmapPtr changed = drawn(*c.overlay, after);
        // Guards the check above: an overlay that drew nothing would also show no difference
        // between its first two pictures.
        EXPECT_GT(differingPixels(first.get(), changed.get()), 0) << "the change does not show";
    }
}

// The view's value is compared byte for byte: equal values are equal, and a value differs
// from another overlay's or from one with another want key.
TEST(OverlayValue, ValuesCompareByTheirBytes)
{
    const MatchScoreShown legs{{1, 0}, {0, 0}, 0};
    MatchScoreShown otherLegs = legs;
    otherLegs.legs[1] = 1;
    const ComputerShown who{1, 3};
    // Besides the value's bytes, its type and its want key count, so each row but the first and
    // last changes one of these.
    const struct {
        const char* what;
        HudShown a;
        HudShown b;
        bool equal;
    } cases[] = {
        {"the same score", HudShown::of(legs, 0), HudShown::of(legs, 0), true},
        {"another score", HudShown::of(legs, 0), HudShown::of(otherLegs, 0), false},
        {"another want key", HudShown::of(legs, 0), HudShown::of(legs, 1), false},
        {"another overlay's value", HudShown::of(legs, 0), HudShown::of(who, 0),
         false},
        {"nothing shown and nothing", HudShown(), HudShown(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.equal, c.a == c.b) << c.what;
    // The value is read back as the type it was made from, and the changed element must come out
    // as 1.
    EXPECT_EQ(1, HudShown::of(otherLegs, 0).as<MatchScoreShown>().legs[1]);
}
