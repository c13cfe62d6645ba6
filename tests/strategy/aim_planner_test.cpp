#include <gtest/gtest.h>

#include <cmath>

#include "strategy/aim_planner.h"
#include "strategy/checkout_planner.h"
#include "strategy/leg_simulator.h"
#include "strategy/levels.h"

namespace {

// The same six values that a fresh settings file gets for rim1 to rim6.
const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

PlanState doubleOut(int remaining, int darts)
{
    PlanState state;
    state.remaining = remaining;
    state.dartsLeft = darts;
    state.rules = {501, false, true};
    return state;
}

// The bed a choice means to hit: its target, or where a scoring aim points.
Target meantBed(const AimChoice& choice)
{
    return choice.target.ring == Ring::Miss ? Target::at(choice.point, DEFAULT_RIMS)
                                            : choice.target;
}

double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct TargetCase {
    const char* what;
    PlanState state;
    const char* target;
    // Expected true for a double that takes the score to zero under double out. The treble that
    // ends 60 without double out expects false.
    bool finishing;
};

TEST(AimPlannerTest, AimsAtTheRouteOrTheOpeningDouble)
{
    PlanState doubleIn = doubleOut(501, 3);
    doubleIn.rules.doubleIn = true;
    PlanState noDoubleOut = doubleOut(60, 1);
    noDoubleOut.rules.doubleOut = false;
    const TargetCase cases[] = {
        {"a double left", doubleOut(40, 3), "D20", true},
        {"a double left, last dart", doubleOut(32, 1), "D16", true},
        {"two-dart finish", doubleOut(100, 2), "T20", false},
        {"three-dart finish", doubleOut(160, 3), "T20", false},
        {"1 to throw: the single sets up D1", doubleOut(3, 2), "S1", false},
        {"double in: open on a double", doubleIn, "D20", false},
        {"no double out: a treble finishes", noDoubleOut, "T20", false},
    };
    const AimPlanner planner(DEFAULT_RIMS, 0.05);
    for (const TargetCase& c : cases) {
        const AimChoice choice = planner.next(c.state);
        EXPECT_EQ(meantBed(choice).name(), c.target) << c.what;
        EXPECT_EQ(choice.finishing, c.finishing) << c.what;
        EXPECT_EQ(Target::at(choice.point, DEFAULT_RIMS), meantBed(choice)) << c.what;
    }
}

// Far from a finish: the treble 20 for a tight thrower, nearer the middle for a wide one.
TEST(AimPlannerTest, ScoresWhereItsOwnSigmaScoresBest)
{
    const Point2 t20 = (Target{Ring::Triple, 20}).centre(DEFAULT_RIMS);
    const AimPlanner tight(DEFAULT_RIMS, 0.02);
    const AimChoice tightChoice = tight.next(doubleOut(501, 3));
    EXPECT_EQ(meantBed(tightChoice), (Target{Ring::Triple, 20}));
    EXPECT_LT(distance(tightChoice.point, t20), 0.02);
    EXPECT_GT(tight.scoringAim().value, 50.0);

    const AimPlanner wide(DEFAULT_RIMS, 0.3);
    const AimChoice wideChoice = wide.next(doubleOut(501, 3));
    EXPECT_GT(distance(wideChoice.point, t20), 0.2);
    EXPECT_LT(std::hypot(wideChoice.point.x, wideChoice.point.y), 0.3);
}

// Whatever the score and darts left, the bed it aims at never busts when another does not:
// a leave that nothing finishes (159) is weighed by the darts it costs, a bust loses the turn.
TEST(AimPlannerTest, NeverAimsAtABustWhenAvoidable)
{
    const AimPlanner planner(DEFAULT_RIMS, 0.05);
    auto busts = [](int left) { return left < 0 || left == 1; };
    for (int darts = 1; darts <= 3; ++darts) {
        for (int remaining = 2; remaining <= 240; ++remaining) {
            const AimChoice choice = planner.next(doubleOut(remaining, darts));
            const Target meant = meantBed(choice);
            const int left = remaining - meant.points();
            if (left == 0) {
                EXPECT_EQ(meant.ring, Ring::Double) << remaining;
                EXPECT_TRUE(choice.finishing) << remaining;
                continue;
            }
            EXPECT_FALSE(busts(left)) << remaining << " with " << darts << ": " << meant.name();
        }
    }
}

// With darts still in hand out of reach of a finish it keeps scoring: the dart in hand is
// not the turn's last.
TEST(AimPlannerTest, KeepsScoringWhileDartsRemain)
{
    const AimPlanner planner(DEFAULT_RIMS, levelSigma(LEVEL_COUNT));
    const Target t20{Ring::Triple, 20};
    struct Case {
        int remaining;
        int darts;
        int turnStart;
    };
    for (const Case c : {Case{174, 3, 174}, Case{180, 3, 180}, Case{181, 3, 181},
                         Case{183, 3, 183}, Case{241, 2, 301}, Case{300, 1, 360}}) {
        PlanState state = doubleOut(c.remaining, c.darts);
        state.turnStart = c.turnStart;
        const AimChoice choice = planner.next(state);
        EXPECT_EQ(Target::at(choice.point, DEFAULT_RIMS), t20)
            << c.remaining << " with " << c.darts << ": " << choice.target.name();
    }
}

// The programme's expected darts to finish agree with legs actually played with the
// board's own scoring: the planner's model of its throws is the hand's.
TEST(AimPlannerTest, ExpectedDartsAgreeWithPlayedLegs)
{
    const LegSimulator simulator(DEFAULT_RIMS, 480, X01Rules{501, false, true});
    for (const int level : {2, 5}) {
        const AimPlanner planner(DEFAULT_RIMS, levelSigma(level));
        const double expected = planner.dartsToFinish(501, true);
        const double played = simulator.play(levelSigma(level), 1500, 11).dartsPerLeg();
        EXPECT_NEAR(played, expected, 0.04 * expected) << "level " << level;
    }
    // Fewer darts from nearer, and a one-dart finish is under three darts on average.
    const AimPlanner planner(DEFAULT_RIMS, levelSigma(LEVEL_COUNT));
    EXPECT_LT(planner.dartsToFinish(40, true), 3.0);
    EXPECT_LT(planner.dartsToFinish(301, true), planner.dartsToFinish(501, true));
    EXPECT_LT(planner.dartsToFinish(40, false), planner.dartsToFinish(40, true));
}

}  // namespace
