#include <gtest/gtest.h>

#include "strategy/checkout_planner.h"

namespace {

struct HintCase {
    int remaining;
    int dartsLeft;
    bool doubleIn;
    bool doubleOut;
    // With double in, a score equal to maxPoints means the player has not started. So 40 of 40
    // asks for an opening double, while 40 of 501 is an ordinary finish.
    int maxPoints;
    const char* hint;
};

TEST(CheckoutPlannerTest, HintsForStates)
{
    // The highest three-dart finish is 60 + 60 + 40 = 160 under double out and 3 * 60 = 180
    // without it, so 170 has a hint only without double out and 181 has none.
    const HintCase cases[] = {
        // Double out: the route ends on a double; the game's bull is no double.
        {40, 3, false, true, 501, "D20"},
        {40, 1, false, true, 501, "D20"},
        {32, 1, false, true, 501, "D16"},
        {41, 1, false, true, 501, ""},
        {41, 2, false, true, 501, "S1 D20"},
        {50, 2, false, true, 501, "S10 D20"},
        {50, 1, false, true, 501, ""},
        {100, 2, false, true, 501, "T20 D20"},
        {160, 3, false, true, 501, "T20 T20 D20"},
        {170, 3, false, true, 501, ""},
        {3, 3, false, true, 501, "S1 D1"},
        {2, 1, false, true, 501, "D1"},
        {1, 3, false, true, 501, ""},
        {301, 3, false, true, 501, ""},
        // Without double out any dart finishes.
        {60, 1, false, false, 501, "T20"},
        {1, 1, false, false, 501, "S1"},
        {50, 1, false, false, 501, "BULL"},
        {170, 3, false, false, 501, "T20 T20 BULL"},
        {181, 3, false, false, 501, ""},
        // Double in, not started: a double to open with.
        {501, 3, true, true, 501, "D20"},
        {501, 3, true, false, 501, "D20"},
        {40, 1, true, true, 40, "D20"},
        // Started under double in: as without it.
        {40, 2, true, true, 501, "D20"},
    };
    for (const HintCase& c : cases) {
        PlanState state;
        state.remaining = c.remaining;
        state.dartsLeft = c.dartsLeft;
        state.rules.maxPoints = c.maxPoints;
        state.rules.doubleIn = c.doubleIn;
        state.rules.doubleOut = c.doubleOut;
        EXPECT_EQ(checkoutHint(state), c.hint)
            << c.remaining << " with " << c.dartsLeft << " darts, in " << c.doubleIn << " out "
            << c.doubleOut;
    }
}

// The opening double never busts nor leaves a score in reach that nothing finishes.
TEST(CheckoutPlannerTest, OpeningDoubleLeavesAFinishableOrDistantScore)
{
    for (int maxPoints = 2; maxPoints <= 301; ++maxPoints) {
        PlanState state;
        state.remaining = maxPoints;
        state.rules = {maxPoints, true, true};
        const auto opening = openingDouble(state);
        // An assertion that stops the test, because the lines below dereference opening.
        ASSERT_TRUE(opening.has_value()) << maxPoints;
        ASSERT_EQ(opening->ring, Ring::Double);
        const int left = maxPoints - opening->points();
        // Very small starts are exempt because a good double may not exist: from 3, D1 leaves 1
        // and any larger double goes below zero.
        if (maxPoints >= 6) {
            EXPECT_GE(left, 0) << maxPoints;
            EXPECT_NE(left, 1) << maxPoints;
            if (left > 0 && left <= 160) {
                PlanState after;
                after.remaining = left;
                // The opening double has been thrown by now, so the rest is planned without double
                // in.
                after.rules = {maxPoints, false, true};
                EXPECT_TRUE(checkoutRoute(after).has_value()) << maxPoints << " leaves " << left;
            }
        }
    }
}

}  // namespace

// The hint and the rules must agree on every one-dart finish, the starting score under
// double in included (40 of 40 under double in and double out: D20 opens and wins).
TEST(CheckoutPlannerTest, AOneDartRouteExistsExactlyWhenTheRulesLetOneDartFinish)
{
    for (const int maxPoints : {40, 41, 50, 60, 501})
        for (const bool doubleIn : {false, true})
            for (const bool doubleOut : {false, true})
                for (int score = 1; score <= 61; ++score) {
                    PlanState state;
                    state.remaining = score;
                    state.dartsLeft = 1;
                    state.rules = {maxPoints, doubleIn, doubleOut};
                    const auto route = checkoutRoute(state);
                    EXPECT_EQ(route.has_value(), oneDartFinish(score, state.rules))
                        << score << " of " << maxPoints << (doubleIn ? ", double in" : "")
                        << (doubleOut ? ", double out" : "");
                    if (route) {
                        X01State after{0, score, -1};
                        applyDart(after, state.rules, route->darts[0].points(),
                                  route->darts[0].multiplier());
                        EXPECT_EQ(after.remaining, 0) << route->text() << " from " << score;
                    }
                }
}
