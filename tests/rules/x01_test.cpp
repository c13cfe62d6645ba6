/*
 * Plays short turns through applyDart and checks the bust result of each dart, the score left and
 * the closing of the turn.
 */
#include "rules/x01.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The points are the dart's full value with the multiplier counted in. The multiplier tells
// whether it was a double, so a bull of 50 with multiplier 1 cannot finish under double out.
struct Dart {
    int points, multiplier;
};

struct Case {
    const char* what;
    X01Rules rules;
    int remaining;
    std::vector<Dart> darts;
    int remainingAfter;
    std::vector<bool> busts;  // per dart
};

// Each case plays one turn from `remaining`, lowering dartCount before each dart as the
// turn flow does.
const Case CASES[] = {
    {"three darts count",
     {501, false, false},
     501,
     {{60, 3}, {60, 3}, {60, 3}},
     321,
     {false, false, false}},
    {"overshoot on the first dart", {501, false, false}, 40, {{60, 3}}, 40, {true}},
    {"overshoot restores the turn start",
     {501, false, false},
     40,
     {{20, 1}, {60, 3}},
     40,
     {false, true}},
    {"double out wins on a double", {501, false, true}, 40, {{40, 2}}, 0, {false}},
    {"double out: zero on a single busts",
     {501, false, true},
     40,
     {{20, 1}, {20, 1}},
     40,
     {false, true}},
    {"double out: one left busts", {501, false, true}, 3, {{2, 1}}, 3, {true}},
    {"double out: the bull does not finish", {501, false, true}, 50, {{50, 1}}, 50, {true}},
    {"double in waits for a double",
     {501, true, false},
     501,
     {{20, 1}, {40, 2}, {60, 3}},
     401,
     {false, false, false}},
};

}  // namespace

TEST(X01Test, turns_follow_bust_double_in_and_double_out)
{
    for (const Case& c : CASES) {
        // The turn starts with three darts and no stored start, marked by -1. In "overshoot
        // restores the turn start" 40 - 20 leaves 20, the 60 busts and the score returns to 40.
        // With double in, the first 20 does not count, so 501 goes to 461 and then 401.
        X01State state{3, c.remaining, -1};
        for (size_t i = 0; i < c.darts.size(); ++i) {
            --state.dartCount;
            EXPECT_EQ(applyDart(state, c.rules, c.darts[i].points, c.darts[i].multiplier),
                      c.busts[i])
                << c.what << ", dart " << i + 1;
        }
        EXPECT_EQ(state.remaining, c.remainingAfter) << c.what;
        // Once the dart count has reached 0, the stored start has to be cleared for the next turn.
        if (state.dartCount == 0) {
            EXPECT_EQ(state.turnStart, -1) << c.what;
        }
    }
}
