#include <gtest/gtest.h>

#include <map>
#include <string>

#include "published_checkouts.h"
#include "rules/x01.h"
#include "strategy/checkout_advisor.h"
#include "strategy/checkout_table.h"
#include "strategy/levels.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

// Built once: the top level's spread, as the hint uses it.
const CheckoutAdvisor& advisor()
{
    static const CheckoutAdvisor shared(DEFAULT_RIMS,
                                        Covariance::circular(levelSigma(LEVEL_COUNT)));
    return shared;
}

// Why a route differs from the chart's; docs/checkouts.md says the same at more length.
enum class Why {
    BiggerSingle,   // the singles are equally wide: the bigger one first, D16 after it
    BiggerTreble,   // equally likely: the bigger treble first
    PoorDouble,     // the chart's double halves into an odd score; ours does not
    BullSetup,      // aimed at the bull, both its rings leave a finish: clearly more likely
    T20Setup,       // T20 first, then this table's own route for what it leaves
    SinglesRoute,   // a single and a double finish more often than two trebles
};

struct Difference {
    int score;
    const char* ours;
    Why why;
};

const Difference DIFFERENCES[] = {
    {43, "S11 D16", Why::BiggerSingle},     {46, "S14 D16", Why::BiggerSingle},
    {49, "S17 D16", Why::BiggerSingle},     {66, "T14 D12", Why::BiggerTreble},
    {69, "T15 D12", Why::PoorDouble},       {82, "BULL D16", Why::BullSetup},
    {90, "T18 D18", Why::PoorDouble},       {99, "T20 S7 D16", Why::T20Setup},
    {101, "T20 S9 D16", Why::T20Setup},     {103, "T20 S11 D16", Why::T20Setup},
    {104, "T20 S12 D16", Why::T20Setup},    {106, "T20 S14 D16", Why::T20Setup},
    {107, "T20 S15 D16", Why::T20Setup},    {109, "T20 S17 D16", Why::T20Setup},
    {110, "T20 S18 D16", Why::T20Setup},    {111, "T20 S19 D16", Why::T20Setup},
    {112, "T20 S20 D16", Why::T20Setup},    {119, "T20 S19 D20", Why::SinglesRoute},
    {121, "BULL T13 D16", Why::BullSetup},  {122, "BULL T16 D12", Why::BullSetup},
    {123, "BULL T19 D8", Why::BullSetup},   {124, "T20 T16 D8", Why::PoorDouble},
    {125, "BULL T17 D12", Why::BullSetup},  {126, "T20 T14 D12", Why::PoorDouble},
    {128, "T20 T20 D4", Why::T20Setup},     {129, "T20 T15 D12", Why::T20Setup},
};

std::string routeText(int score, int darts, bool doubleOut)
{
    const auto route = advisor().route(score, darts, doubleOut);
    return route ? route->text() : "";
}

// The chart's routes, or where ours differ, the listed route; and a listed difference is
// never less likely to finish than the chart's own first dart, by more than a near tie.
TEST(CheckoutAdvisorTest, RoutesAreTheChartsOrAListedDifference)
{
    std::map<int, const Difference*> listed;
    for (const Difference& d : DIFFERENCES)
        listed[d.score] = &d;
    for (const PublishedCheckout& chart : PUBLISHED_CHECKOUTS) {
        const std::string ours = routeText(chart.score, 3, true);
        const auto found = listed.find(chart.score);
        if (found == listed.end()) {
            EXPECT_EQ(ours, chart.route) << chart.score;
            continue;
        }
        EXPECT_EQ(ours, found->second->ours) << chart.score;
        EXPECT_NE(ours, chart.route) << chart.score << " is listed but agrees with the chart";
        const std::string route = chart.route;
        const auto first = Target::parse(route.substr(0, route.find(' ')));
        ASSERT_TRUE(first.has_value()) << chart.route;
        const double theirs = advisor().chanceStartingWith(chart.score, 3, true, *first);
        EXPECT_GE(advisor().chance(chart.score, 3, true),
                  theirs * (1.0 - CheckoutAdvisor::CLOSE))
            << chart.score << ": " << ours << " against " << chart.route;
    }
}

// Replays a route with the game's rules: it must end the leg with its last dart.
bool finishesWhenThrown(const Route& route, int remaining, bool doubleOut)
{
    X01State state;
    state.remaining = remaining;
    state.dartCount = route.count;
    const X01Rules rules{1000, false, doubleOut};
    for (int i = 0; i < route.count; ++i) {
        --state.dartCount;
        const Target& d = route.darts[i];
        if (applyDart(state, rules, d.points(), d.multiplier()))
            return false;
        if (state.remaining == 0)
            return i == route.count - 1;
    }
    return false;
}

// Every score from 2 to 180, double out and straight out, one to three darts: a route
// exactly when the game's rules allow a finish, it finishes when thrown, and its darts come
// bigger first (before the double under double out) unless it opens on the bull, whose
// two rings both leave a finish.
TEST(CheckoutAdvisorTest, EveryRouteFinishesAndThrowsTheBiggerDartFirst)
{
    for (const bool doubleOut : {true, false}) {
        const CheckoutTable& table = checkoutTable({doubleOut, false, false});
        for (int darts = 1; darts <= 3; ++darts) {
            for (int score = 2; score <= 180; ++score) {
                const auto route = advisor().route(score, darts, doubleOut);
                ASSERT_EQ(route.has_value(), table.best(score, darts) != nullptr)
                    << score << " in " << darts << ", double out " << doubleOut;
                if (!route)
                    continue;
                EXPECT_LE(route->count, darts);
                EXPECT_TRUE(finishesWhenThrown(*route, score, doubleOut)) << route->text();
                if (route->darts[0].ring == Ring::Bull)
                    continue;
                const int ordered = doubleOut ? route->count - 1 : route->count;
                for (int i = 0; i + 1 < ordered; ++i)
                    EXPECT_GE(route->darts[i].points(), route->darts[i + 1].points())
                        << score << " in " << darts << ", double out " << doubleOut << ": "
                        << route->text();
            }
        }
    }
}

// The chance of one dart at a double is the spread's own chance of that bed, and more
// darts never finish less often, but for a near tie given to the route players use.
TEST(CheckoutAdvisorTest, ChancesAgreeWithTheSpreadAndGrowWithTheDarts)
{
    const LandingSpread spread(DEFAULT_RIMS, Covariance::circular(levelSigma(LEVEL_COUNT)));
    for (int sector = 1; sector <= 20; ++sector) {
        const Target dbl{Ring::Double, sector};
        EXPECT_NEAR(advisor().chance(2 * sector, 1, true), spread.chance(20 + sector - 1, dbl),
                    1e-12);
    }
    for (const bool doubleOut : {true, false})
        for (int score = 2; score <= 180; ++score) {
            for (int darts = 1; darts < 3; ++darts)
                EXPECT_GE(advisor().chance(score, darts + 1, doubleOut),
                          advisor().chance(score, darts, doubleOut) * (1.0 - CheckoutAdvisor::CLOSE))
                    << score << " with " << darts << ", double out " << doubleOut;
        }
}

struct HintCase {
    int remaining;
    int darts;
    bool doubleOut;
    const char* hint;
};

TEST(CheckoutAdvisorTest, WithoutAFinishTheHintSaysWhatToLeave)
{
    const HintCase cases[] = {
        {50, 1, true, "leave 32"},   {41, 1, true, "leave 32"},    {3, 1, true, "leave 2"},
        {99, 2, true, "leave 32"},   {170, 3, true, "leave 40"},   {221, 3, true, ""},
        {301, 3, true, ""},          {1, 3, true, ""},             {40, 3, true, "D20"},
    };
    for (const HintCase& c : cases) {
        PlanState state;
        state.remaining = c.remaining;
        state.dartsLeft = c.darts;
        state.rules = {501, false, c.doubleOut};
        EXPECT_EQ(advisor().hint(state), c.hint) << c.remaining << " with " << c.darts;
    }
    // Every leave it names has a finish in the next turn.
    const CheckoutTable& table = checkoutTable({true, false, false});
    for (int darts = 1; darts <= 3; ++darts)
        for (int score = 2; score <= CheckoutAdvisor::MAX_SCORE; ++score)
            if (const int left = advisor().leave(score, darts, true)) {
                EXPECT_NE(table.best(left, 3), nullptr) << score << " leaves " << left;
            }
}

struct PreferredCase {
    const char* preferred;
    int score;
    int darts;
    const char* route;
    const char* usual;
};

// A preferred double wins among routes about as likely, and only there.
TEST(CheckoutAdvisorTest, APreferredDoubleDecidesAmongNearTies)
{
    const PreferredCase cases[] = {
        {"D20", 41, 2, "S1 D20", "S9 D16"},
        {"D10", 21, 2, "S1 D10", "S5 D8"},
        {"D10", 36, 3, "D18", "D18"},  // one dart at D18 is far likelier than two darts
    };
    for (const PreferredCase& c : cases) {
        const CheckoutAdvisor own(DEFAULT_RIMS, Covariance::circular(levelSigma(LEVEL_COUNT)),
                                  {}, *Target::parse(c.preferred));
        const auto route = own.route(c.score, c.darts, true);
        ASSERT_TRUE(route.has_value()) << c.score;
        EXPECT_EQ(route->text(), c.route) << c.preferred << " " << c.score;
        EXPECT_EQ(routeText(c.score, c.darts, true), c.usual) << c.score;
        EXPECT_GE(own.chance(c.score, c.darts, true),
                  advisor().chance(c.score, c.darts, true) * (1.0 - CheckoutAdvisor::CLOSE));
    }
}

// Alternatives open on other darts, each a route that finishes, at most as many as asked.
TEST(CheckoutAdvisorTest, AlternativesAreOtherFinishingRoutes)
{
    for (const int score : {40, 100, 121}) {
        const auto best = advisor().route(score, 3, true);
        ASSERT_TRUE(best.has_value());
        const auto others = advisor().alternatives(score, 3, true, 2);
        EXPECT_EQ(others.size(), 2u) << score;
        for (const Route& r : others) {
            EXPECT_NE(r.darts[0], best->darts[0]) << score;
            EXPECT_TRUE(finishesWhenThrown(r, score, true)) << r.text();
        }
    }
    EXPECT_TRUE(advisor().alternatives(160, 3, true, 2).empty()) << "T20 T20 D20 alone";
    EXPECT_TRUE(advisor().alternatives(169, 3, true, 2).empty());
}

}  // namespace
