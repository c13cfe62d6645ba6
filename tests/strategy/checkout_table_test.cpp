#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "rules/x01.h"
#include "strategy/checkout_enumerator.h"
#include "strategy/checkout_table.h"

namespace {

// An oracle that knows nothing of the table: can `remaining` be finished with `darts` darts,
// trying every target and applying each with the game's own X01 rules? With bullIsDouble
// the bull is thrown as a double 25 (the published convention, not the game's board).
class FinishOracle {
public:
    FinishOracle(const X01Rules& rules, bool bullIsDouble)
        : rules_(rules),
          bullIsDouble_(bullIsDouble)
    {
    }

    bool finishable(int remaining, int darts)
    {
        const auto key = std::make_pair(remaining, darts);
        const auto found = memo_.find(key);
        if (found != memo_.end())
            return found->second;
        bool result = false;
        for (int i = 0; i < TARGET_COUNT && !result; ++i) {
            const Target& dart = allTargets()[i];
            X01State state;
            state.remaining = remaining;
            state.dartCount = darts - 1;
            state.turnStart = remaining;
            const int multiplier = bullIsDouble_ && dart.ring == Ring::Bull ? 2 : dart.multiplier();
            const bool bust = applyDart(state, rules_, dart.points(), multiplier);
            if (bust)
                continue;
            result = state.remaining == 0 || (darts > 1 && state.remaining < remaining &&
                                              finishable(state.remaining, darts - 1));
        }
        memo_[key] = result;
        return result;
    }

private:
    X01Rules rules_;
    bool bullIsDouble_;
    std::map<std::pair<int, int>, bool> memo_;
};

// Throws a route with the game's rules and says whether it ends the leg without a bust.
bool routeFinishes(const Route& route, int remaining, const X01Rules& rules, bool bullIsDouble)
{
    X01State state;
    state.remaining = remaining;
    state.dartCount = route.count;
    for (int i = 0; i < route.count; ++i) {
        --state.dartCount;
        const Target& d = route.darts[i];
        const int multiplier = bullIsDouble && d.ring == Ring::Bull ? 2 : d.multiplier();
        if (applyDart(state, rules, d.points(), multiplier))
            return false;
        if (state.remaining == 0)
            return i == route.count - 1;
    }
    return false;
}

struct RuleCase {
    const char* what;
    FinishRules finish;
    int highestOne, highestTwo, highestThree;
};

// For every rule set: a route exists exactly when the oracle finds a finish, every route
// adds up to its score and finishes when thrown with applyDart, and the highest finishes.
TEST(CheckoutTableTest, RoutesExistExactlyWhenAFinishDoesAndEveryOneFinishes)
{
    const RuleCase cases[] = {
        {"double out, bull as double 25 (published)", {true, false, true}, 50, 110, 170},
        {"double out, the game's bull", {true, false, false}, 40, 100, 160},
        {"no double out", {false, false, false}, 60, 120, 180},
    };
    for (const RuleCase& c : cases) {
        const CheckoutTable table(c.finish);
        X01Rules rules;
        rules.maxPoints = 1000;
        rules.doubleOut = c.finish.doubleOut;
        FinishOracle oracle(rules, c.finish.bullIsDouble);
        for (int darts = 1; darts <= 3; ++darts) {
            for (int score = 1; score <= CheckoutTable::MAX_SCORE + 5; ++score) {
                const Route* route = table.best(score, darts);
                ASSERT_EQ(route != nullptr, oracle.finishable(score, darts))
                    << c.what << ": " << score << " in " << darts;
                if (!route)
                    continue;
                EXPECT_LE(route->count, darts);
                EXPECT_EQ(route->total(), score) << c.what << ": " << route->text();
                EXPECT_TRUE(routeFinishes(*route, score, rules, c.finish.bullIsDouble))
                    << c.what << ": " << score << " by " << route->text();
                if (c.finish.doubleOut) {
                    const Target& last = route->darts[route->count - 1];
                    EXPECT_TRUE(last.ring == Ring::Double ||
                                (c.finish.bullIsDouble && last.ring == Ring::Bull))
                        << route->text();
                }
            }
        }
        EXPECT_EQ(table.highest(1), c.highestOne) << c.what;
        EXPECT_EQ(table.highest(2), c.highestTwo) << c.what;
        EXPECT_EQ(table.highest(3), c.highestThree) << c.what;
    }
}

// The published list: under double out (bull as double 25) every score from 2 to 170 has a
// three-dart finish except these.
TEST(CheckoutTableTest, PublishedScoresWithoutAThreeDartFinish)
{
    const CheckoutTable table({true, false, true});
    const std::set<int> none = {159, 162, 163, 165, 166, 168, 169};
    for (int score = 2; score <= 170; ++score)
        EXPECT_EQ(table.best(score, 3) == nullptr, none.count(score) == 1) << score;
    EXPECT_EQ(table.best(1, 3), nullptr);
    EXPECT_EQ(table.best(171, 3), nullptr);
}

struct DoubleInCase {
    int maxPoints;
    int darts;
    bool doubleOut;
    const char* route;  // "" when none
};

// Before the start under double in, the first dart must be a double (and counts in full).
TEST(CheckoutTableTest, DoubleInRoutesOpenOnADouble)
{
    const DoubleInCase cases[] = {
        {40, 1, true, "D20"},          {40, 1, false, "D20"},    {60, 1, false, ""},
        {60, 2, false, "D20 S20"},     {80, 2, true, "D20 D20"}, {82, 2, true, ""},
        {140, 3, true, "D20 T20 D20"}, {142, 3, true, ""},       {160, 3, false, "D20 T20 T20"},
        {161, 3, false, ""},
    };
    for (const DoubleInCase& c : cases) {
        const CheckoutTable table({c.doubleOut, true, false});
        const Route* route = table.best(c.maxPoints, c.darts);
        EXPECT_EQ(route ? route->text() : "", c.route) << c.maxPoints << " in " << c.darts;
        if (!route)
            continue;
        X01Rules rules;
        rules.maxPoints = c.maxPoints;
        rules.doubleIn = true;
        rules.doubleOut = c.doubleOut;
        EXPECT_TRUE(routeFinishes(*route, c.maxPoints, rules, false)) << route->text();
    }
}

// The published count of distinct double-out checkouts, and the same without the bull.
TEST(CheckoutEnumeratorTest, CountsThePublishedCheckouts)
{
    struct CountCase {
        bool bullIsDouble;
        size_t count;
    };
    for (const CountCase c : {CountCase{true, 42336}, CountCase{false, 40320}}) {
        const std::vector<Route> routes = enumerateDoubleOutCheckouts(c.bullIsDouble);
        EXPECT_EQ(routes.size(), c.count);
        // Distinct: the darts before the last as a set, whatever their order.
        std::set<std::pair<std::multiset<std::string>, std::string>> seen;
        for (const Route& r : routes) {
            std::multiset<std::string> before;
            for (int i = 0; i + 1 < r.count; ++i)
                before.insert(r.darts[i].name());
            const Target& last = r.darts[r.count - 1];
            EXPECT_TRUE(last.ring == Ring::Double || (c.bullIsDouble && last.ring == Ring::Bull));
            EXPECT_TRUE(seen.insert({before, last.name()}).second) << r.text();
        }
    }
}

}  // namespace
