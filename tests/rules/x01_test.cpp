#include "rules/x01.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The points are the dart's full value with the multiplier counted in. The multiplier tells
// whether it was a double, so a bull of 50 with multiplier 1 cannot finish under double out.
struct Dart {
    int points, multiplier;
};

// One dart and the state that it leaves.
struct Throw {
    int points;
    int multiplier;
    int remaining;
    int dartsLeft;
    int turnStart;
    bool bust;
};

struct TurnCase {
    const char* what;
    int maxPoints;
    int doubleIn;
    int doubleOut;
    int remaining;  // the score when the turn starts
    std::vector<Throw> darts;
};

const TurnCase games[] = {
    {"three treble twenties from 501",
     501,
     0,
     0,
     501,
     {{60, 3, 441, 2, 501, false}, {60, 3, 381, 1, 501, false}, {60, 3, 321, 0, -1, false}}},
    {"overshoot on the first dart keeps the score", 501, 0, 0, 40, {{60, 3, 40, 0, -1, true}}},
    {"overshoot on the second dart restores the turn's start",
     501,
     0,
     0,
     40,
     {{20, 1, 20, 2, 40, false}, {60, 3, 40, 0, -1, true}}},
    {"overshoot on the third dart restores the turn's start",
     501,
     0,
     0,
     40,
     {{10, 1, 30, 2, 40, false}, {10, 1, 20, 1, 40, false}, {30, 3, 40, 0, -1, true}}},
    {"exactly zero without double out wins on a single",
     501,
     0,
     0,
     40,
     {{20, 1, 20, 2, 40, false}, {20, 1, 0, 1, 40, false}}},
    {"double out: a double twenty from 40 wins", 501, 0, 1, 40, {{40, 2, 0, 2, 40, false}}},
    {"double out: zero with a single busts",
     501,
     0,
     1,
     40,
     {{20, 1, 20, 2, 40, false}, {20, 1, 40, 0, -1, true}}},
    {"double out: 1 left busts", 501, 0, 1, 3, {{2, 1, 3, 0, -1, true}}},
    {"double out: the bull does not finish", 501, 0, 1, 50, {{50, 1, 50, 0, -1, true}}},
    {"double out: a treble to zero busts", 501, 0, 1, 60, {{60, 3, 60, 0, -1, true}}},
    {"double out: double one from 2 wins", 501, 0, 1, 2, {{2, 2, 0, 2, 2, false}}},
    {"double out: any non-zero setting is on", 501, 0, 5, 3, {{2, 1, 3, 0, -1, true}}},
    {"double out: a bust on the third dart",
     501,
     0,
     1,
     100,
     {{20, 1, 80, 2, 100, false}, {19, 1, 61, 1, 100, false}, {60, 3, 100, 0, -1, true}}},
    {"double in: a single does not open, a double does and counts in full",
     501,
     1,
     0,
     501,
     {{20, 1, 501, 2, 501, false}, {40, 2, 461, 1, 501, false}, {60, 3, 401, 0, -1, false}}},
    {"double in: neither a treble nor the bull opens",
     501,
     1,
     0,
     501,
     {{60, 3, 501, 2, 501, false}, {50, 1, 501, 1, 501, false}, {25, 1, 501, 0, -1, false}}},
    {"double in: any non-zero setting is on", 301, 2, 0, 301, {{20, 1, 301, 2, 301, false}}},
    {"double in: only the untouched starting score waits for a double",
     501,
     1,
     0,
     461,
     {{20, 1, 441, 2, 461, false}}},
    {"double in: the overshoot test comes first", 40, 1, 0, 40, {{60, 3, 40, 0, -1, true}}},
    {"double in and out: one double from the start to zero",
     40,
     1,
     1,
     40,
     {{40, 2, 0, 2, 40, false}}},
    {"a miss changes nothing", 501, 0, 0, 100, {{0, 1, 100, 2, 100, false}}},
    {"double out: a miss with 1 left busts", 501, 0, 1, 1, {{0, 1, 1, 0, -1, true}}},
};

}  // namespace

TEST(X01Test, turns_follow_bust_double_in_and_double_out)
{
    for (const TurnCase& game : games) {
        SCOPED_TRACE(game.what);
        const X01Rules rules{game.maxPoints, game.doubleIn != 0, game.doubleOut != 0};
        X01State state{DARTS_PER_TURN, game.remaining, -1};
        for (size_t i = 0; i < game.darts.size(); ++i) {
            const Throw& dart = game.darts[i];
            SCOPED_TRACE(testing::Message() << "dart " << i + 1);
            --state.dartCount;  // as the turn flow does before each dart
            EXPECT_EQ(applyDart(state, rules, dart.points, dart.multiplier), dart.bust);
            EXPECT_EQ(state.remaining, dart.remaining);
            EXPECT_EQ(state.dartCount, dart.dartsLeft);
            EXPECT_EQ(state.turnStart, dart.turnStart);
        }
    }
}

namespace {

struct FinishCase {
    int score;
    bool straightOut;  // no double out
    bool doubleOut;
};

// Under double out only 2..40 even; straight out also singles, trebles and both bulls.
const FinishCase FINISHES[] = {
    {1, true, false},   {2, true, true},    {20, true, true},   {21, true, false},
    {23, false, false}, {25, true, false},  {38, true, true},   {39, true, false},
    {40, true, true},   {41, false, false}, {42, true, false},  {50, true, false},
    {51, true, false},  {57, true, false},  {58, false, false}, {59, false, false},
    {60, true, false},  {61, false, false}, {0, false, false},  {-2, false, false},
};

}  // namespace

TEST(X01Test, one_dart_finishes_under_each_rule)
{
    for (const FinishCase& c : FINISHES) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(oneDartFinish(c.score, {501, false, false}), c.straightOut);
        EXPECT_EQ(oneDartFinish(c.score, {501, false, true}), c.doubleOut);
    }
}

// At the starting score under double in only a double counts, and it both opens and
// finishes when it is the whole score.
TEST(X01Test, one_dart_finishes_from_the_starting_score_under_double_in)
{
    struct Case {
        X01Rules rules;
        int score;
        bool finishes;
    } const cases[] = {
        {{40, true, true}, 40, true},   {{40, true, false}, 40, true},
        {{20, true, false}, 20, true},  {{41, true, true}, 40, true},
        {{3, true, false}, 3, false},   {{50, true, true}, 50, false},
        {{50, true, false}, 50, false}, {{42, true, false}, 42, false},
        {{60, true, false}, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.rules.maxPoints));
        EXPECT_EQ(oneDartFinish(c.score, c.rules), c.finishes);
        // The one dart the rules let through must be a double that wins there and then.
        if (c.finishes) {
            X01State state{2, c.score, -1};
            EXPECT_FALSE(applyDart(state, c.rules, c.score, 2));
            EXPECT_EQ(state.remaining, 0);
        }
    }
}

// The score display's total and the scorer's total over whole turns: the display counts
// face values (not while the player stands at the starting score), the scorer what the
// score came down by.
TEST(X01Test, a_turns_displayed_and_scored_totals)
{
    struct Case {
        const char* what;
        X01Rules rules;
        int remaining;
        std::vector<Dart> darts;
        int displayed;
        int scored;
    } const cases[] = {
        {"three counted darts", {501, false, false}, 501, {{60, 3}, {20, 1}, {1, 1}}, 81, 81},
        {"a bust on the second dart", {501, false, false}, 40, {{20, 1}, {60, 3}}, 80, 0},
        {"a bust on zero by a single", {501, false, true}, 40, {{20, 1}, {5, 1}, {15, 1}}, 40, 0},
        {"before the opening double",
         {501, true, false},
         501,
         {{20, 1}, {40, 2}, {60, 3}},
         100,
         100},
        {"a bust back to the starting score", {60, true, true}, 60, {{40, 2}, {60, 3}}, 40, 0},
        {"the winning dart", {501, false, true}, 100, {{60, 3}, {40, 2}}, 100, 100},
    };
    for (const Case& c : cases) {
        X01State state{0, c.remaining, -1};
        startTurn(state);
        int displayed = 0;
        int scored = 0;
        for (const Dart& d : c.darts) {
            const DartOutcome o = throwDart(state, c.rules, d.points, d.multiplier);
            displayed += displayedPoints(d.points, o.scoreAfter, c.rules);
            scored += scoredPoints(o.scoreBefore, o.scoreAfter);
        }
        EXPECT_EQ(displayed, c.displayed) << c.what;
        EXPECT_EQ(scored, c.scored) << c.what;
    }
}

// One step of the turn: the dart's number, the scores around it and whether the turn and
// the leg are over.
TEST(X01Test, each_dart_of_a_turn_tells_what_it_did)
{
    struct Step {
        Dart dart;
        int number, before, after;
        bool bust, won, turnOver;
    };
    struct Case {
        const char* what;
        X01Rules rules;
        int remaining;
        std::vector<Step> steps;
    } const cases[] = {
        {"a whole turn",
         {501, false, false},
         501,
         {{{60, 3}, 1, 501, 441, false, false, false},
          {{5, 1}, 2, 441, 436, false, false, false},
          {{1, 1}, 3, 436, 435, false, false, true}}},
        {"a bust ends the turn early",
         {501, false, true},
         32,
         {{{30, 1}, 1, 32, 2, false, false, false}, {{3, 1}, 2, 2, 32, true, false, true}}},
        {"a win ends it too", {501, false, true}, 32, {{{32, 2}, 1, 32, 0, false, true, true}}},
    };
    for (const Case& c : cases) {
        X01State state{0, c.remaining, -1};
        startTurn(state);
        for (const Step& s : c.steps) {
            const DartOutcome o = throwDart(state, c.rules, s.dart.points, s.dart.multiplier);
            SCOPED_TRACE(std::string(c.what) + ", dart " + std::to_string(s.number));
            EXPECT_EQ(o.dart, s.number);
            EXPECT_EQ(o.scoreBefore, s.before);
            EXPECT_EQ(o.scoreAfter, s.after);
            EXPECT_EQ(o.bust, s.bust);
            EXPECT_EQ(o.won, s.won);
            EXPECT_EQ(o.turnOver, s.turnOver);
        }
    }
}

// The double of a checkout dart: under double out the half of an even 2..40, under straight
// out only where nothing but that double finishes (40 and 32, not 36 = T12 nor 20 = S20).
TEST(X01Test, the_double_a_checkout_dart_is_thrown_at)
{
    struct Case {
        int score;
        int straightOut;
        int doubleOut;
    } const cases[] = {
        {2, 0, 1},   {3, 0, 0},   {16, 0, 8},  {20, 0, 10}, {32, 16, 16}, {36, 0, 18},
        {38, 19, 19}, {39, 0, 0}, {40, 20, 20}, {42, 0, 0}, {50, 0, 0},   {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(finishingDouble(c.score, {501, false, false}), c.straightOut);
        EXPECT_EQ(finishingDouble(c.score, {501, false, true}), c.doubleOut);
    }
    // Before the opening double only a double counts, so it is the one to throw at.
    EXPECT_EQ(finishingDouble(40, {40, true, false}), 20);
}
