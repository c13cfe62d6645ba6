/*
 * Checks the text and label that CheckoutHintOverlay gives for a TurnView. viewOf builds the views
 * and one shared CheckoutAdvisor stands behind all the overlays. The table takes a new overlay for
 * each case, while the last test keeps a single one through changing views, since an overlay holds
 * on to its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "hints/checkout_hint_overlay.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};
const X01Rules DOUBLE_OUT{301, false, true};
const X01Rules STRAIGHT{301, false, false};
const X01Rules DOUBLE_IN_OUT{301, true, true};

// phase and playPhase are set alike, as when no menu covers the play. The thrower is player 1, so
// an overlay that read the first score by mistake would work from 7.
TurnView viewOf(int remaining, int dartsLeft, const X01Rules& rules, Phase phase = Phase::Waiting)
{
    TurnView view;
    view.phase = phase;
    view.playPhase = phase;
    view.currentPlayer = 1;
    view.dartsLeft = dartsLeft;
    view.scores[0] = 7;  // the other player's score never counts
    view.scores[1] = remaining;
    view.rules = rules;
    return view;
}

// Built on the first call and then kept, so the tests share one advisor; it is const, so no test
// can change it for another.
const CheckoutAdvisor& advisor()
{
    static const CheckoutAdvisor shared(DEFAULT_RIMS,
                                        Covariance::circular(levelSigma(LEVEL_COUNT)));
    return shared;
}

struct HintCase {
    const char* what;
    TurnView view;
    const char* hint;
    const char* label;
};

TEST(CheckoutHintOverlay, ShowsTheRouteForTheThrowerWithTheDartsLeft)
{
    // A full route adds up to the score: S9 D16 is 9 + 32 = 41 and T20 D20 is 60 + 40 = 100. When
    // the darts left cannot finish, the hint names the score to leave instead, as 41 - 9 = 32 with
    // one dart. An empty hint goes with the label "Checkout".
    const HintCase cases[] = {
        {"40 under double out", viewOf(40, 3, DOUBLE_OUT), "D20", "Checkout"},
        {"40 with the last dart", viewOf(40, 1, DOUBLE_OUT), "D20", "Checkout"},
        {"41 with one dart: set up a double", viewOf(41, 1, DOUBLE_OUT), "leave 32", "Set up"},
        {"41 with two darts", viewOf(41, 2, DOUBLE_OUT), "S9 D16", "Checkout"},
        {"100 with two darts", viewOf(100, 2, DOUBLE_OUT), "T20 D20", "Checkout"},
        {"the bull does not finish double out here", viewOf(170, 3, DOUBLE_OUT), "leave 40",
         "Set up"},
        {"far off nothing is said", viewOf(301, 3, DOUBLE_OUT), "", "Checkout"},
        {"an odd 1 never finishes double out", viewOf(1, 3, DOUBLE_OUT), "", "Checkout"},
        {"without double out any dart finishes", viewOf(57, 1, STRAIGHT), "T19", "Checkout"},
        {"41 with one dart is no single, double or treble", viewOf(41, 1, STRAIGHT), "leave 37",
         "Set up"},
        {"a dart in hand still counts", viewOf(32, 1, DOUBLE_OUT, Phase::DartInHand), "D16",
         "Checkout"},
        {"no darts left in the pause", viewOf(40, 0, DOUBLE_OUT, Phase::Pause), "", "Checkout"},
        {"nothing over the result", viewOf(40, 3, DOUBLE_OUT, Phase::GameOver), "", "Checkout"},
        {"a won game", viewOf(0, 2, DOUBLE_OUT), "", "Checkout"},
        {"double in, started", viewOf(40, 3, DOUBLE_IN_OUT), "D20", "Checkout"},
    };
    for (const HintCase& c : cases) {
        CheckoutHintOverlay overlay(advisor());
        EXPECT_EQ(c.hint, overlay.hint(c.view)) << c.what;
        // label takes no view and speaks for the last one given to hint, so hint has to be called
        // first.
        EXPECT_STREQ(c.label, overlay.label()) << c.what;
    }
}

TEST(CheckoutHintOverlay, UnderDoubleInBeforeTheStartNamesADoubleToStartWith)
{
    for (int darts = 1; darts <= 3; ++darts) {
        CheckoutHintOverlay overlay(advisor());
        // 301 equals the rules' starting score, which marks the player as not yet started; the
        // table's 40 under the same rules counts as started. Which double is named is left open.
        const std::string hint = overlay.hint(viewOf(301, darts, DOUBLE_IN_OUT));
        // Checked before hint[0] is read, and short enough to rule out "leave" and a second dart.
        ASSERT_TRUE(hint.size() == 2 || hint.size() == 3) << hint;  // "D1".."D20", one dart
        EXPECT_EQ('D', hint[0]) << hint;
        EXPECT_EQ(std::string::npos, hint.find(' ')) << hint;
        EXPECT_STREQ("Start on", overlay.label());
    }
}

TEST(CheckoutHintOverlay, FollowsTheStateItIsShownWithOneOverlayThroughATurn)
{
    // One overlay keeps its text between views: a change in any part of the state must
    // give the new route, not the kept one.
    CheckoutHintOverlay overlay(advisor());
    EXPECT_EQ("D20", overlay.hint(viewOf(40, 3, DOUBLE_OUT)));
    // The same view again must give the same text.
    EXPECT_EQ("D20", overlay.hint(viewOf(40, 3, DOUBLE_OUT)));
    EXPECT_EQ("leave 32", overlay.hint(viewOf(41, 1, DOUBLE_OUT)));
    EXPECT_EQ("S9 D16", overlay.hint(viewOf(41, 2, DOUBLE_OUT)));
    EXPECT_EQ("", overlay.hint(viewOf(41, 2, DOUBLE_OUT, Phase::Pause)));
    EXPECT_EQ("T20", overlay.hint(viewOf(60, 1, STRAIGHT)));
    EXPECT_EQ("leave 40", overlay.hint(viewOf(60, 1, DOUBLE_OUT)));  // the rules changed alone
    TurnView other = viewOf(60, 1, DOUBLE_OUT);
    other.currentPlayer = 0;  // the other player, at 7
    // The score now comes from index 0: 7 less a single 3 leaves 4. With 16 the double 8 finishes.
    EXPECT_EQ("leave 4", overlay.hint(other));
    other.scores[0] = 16;
    EXPECT_EQ("D8", overlay.hint(other));
}

}  // namespace
