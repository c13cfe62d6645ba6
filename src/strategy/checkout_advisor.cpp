#include "strategy/checkout_advisor.h"

#include <algorithm>

#include "strategy/checkout_planner.h"

namespace {

// Plans whose chances differ by less than CLOSE of the better one are as good as each
// other to a player, and the players' order decides between them. That share is about what
// the spread's own uncertainty moves a chance by, and still well under what a missed
// neighbour bed or an odd double costs.
bool closeTo(double value, double best)
{
    return value >= best * (1.0 - CheckoutAdvisor::CLOSE);
}

// How players rank the double a route ends on. Class 0, the doubles a miss inside halves
// into doubles twice or more and the ones most practised: D20, D16, D8; class 1 the other
// even ones that halve at least once into a double (D4 too, it halves to D2); class 2 the
// even ones that halve once into an odd single; class 3 the odd ones.
int doubleClass(const Target& dart)
{
    if (dart.ring != Ring::Double)
        return 0;
    switch (dart.sector) {
    case 20:
    case 16:
    case 8:
        return 0;
    case 10:
    case 12:
    case 18:
    case 4:
        return 1;
    case 14:
    case 6:
    case 2:
        return 2;
    default:
        return 3;
    }
}

// Within a class: D20 and D16 alike, then in the order players like to be left on.
int doubleRank(const Target& dart)
{
    static const int ORDER[20] = {20, 16, 8, 10, 12, 18, 4, 14, 6, 2,
                                  19, 17, 15, 13, 11, 9, 7, 5, 3, 1};
    if (dart.ring != Ring::Double)
        return 0;
    for (int k = 0; k < 20; ++k)
        if (ORDER[k] == dart.sector)
            return k < 2 ? 0 : k;
    return 20;
}

// Setting up on T20 and T19 is what players practise; a double or a bull as a setup dart
// is what they least expect to be told.
const int AWKWARD_SETUP = 4;

int setupRank(const Target& dart, bool last)
{
    if (last)
        return 0;
    switch (dart.ring) {
    case Ring::Triple:
        return dart.sector == 20 ? 0 : dart.sector == 19 ? 1 : 3;
    case Ring::Single:
        return 2;
    case Ring::OuterBull:
    case Ring::Double:
    case Ring::Bull:
        return AWKWARD_SETUP;
    case Ring::Miss:
        break;
    }
    return AWKWARD_SETUP + 1;
}

bool busts(int left, const Target& hit, bool doubleOut)
{
    if (left < 0)
        return true;
    return doubleOut && (left == 1 || (left == 0 && hit.ring != Ring::Double));
}

}  // namespace

CheckoutAdvisor::CheckoutAdvisor(const int rims[6], const Covariance& error, Point2 bias,
                                 Target preferredDouble)
    : spread_(rims, error, bias),
      preferred_(preferredDouble)
{
    doubleOut_.doubleOut = true;
    straightOut_.doubleOut = false;
    for (Table* table : {&doubleOut_, &straightOut_}) {
        // The first pass gives each score's chance in a whole turn; the second weighs the
        // leaves by it.
        build(*table, false);
        table->nextTurn.assign(MAX_SCORE + 1, 0.0);
        for (int s = 1; s <= MAX_SCORE; ++s) {
            table->nextTurn[static_cast<size_t>(s)] = table->at(s, 3).finish;
            if (table->at(s, 3).finish > 0.0)
                table->highestFinish = s;
        }
        build(*table, true);
    }
}

CheckoutAdvisor::Weighed CheckoutAdvisor::weigh(const Table& table, int aim, int remaining,
                                                int darts) const
{
    Weighed w;
    for (const LandingSpread::Outcome& o : spread_.outcomes(aim)) {
        const int left = remaining - o.hit.points();
        if (busts(left, o.hit, table.doubleOut))
            continue;
        if (left == 0) {
            w.finish += o.chance;
            w.soon += o.chance;
        } else if (darts == 1) {
            if (!table.nextTurn.empty() && left <= MAX_SCORE)
                w.soon += o.chance * table.nextTurn[static_cast<size_t>(left)];
        } else {
            const Plan& after = table.at(left, darts - 1);
            w.finish += o.chance * after.finish;
            w.soon += o.chance * after.soon;
        }
    }
    return w;
}

bool CheckoutAdvisor::admissible(const Table& table, int target, int remaining, int darts) const
{
    const Target& dart = allTargets()[target];
    const int left = remaining - dart.points();
    if (busts(left, dart, table.doubleOut))
        return false;
    if (left == 0)
        return true;
    // Without a finish this turn any dart that stays in the game may set up the leave;
    // with one, a route's darts, hit as meant, must still finish.
    if (table.at(remaining, darts).finish <= 0.0)
        return true;
    return darts > 1 && table.at(left, darts - 1).finish > 0.0;
}

Route CheckoutAdvisor::follow(const Table& table, int first, int remaining, int darts) const
{
    Route route;
    int target = first;
    while (target >= 0 && route.count < darts) {
        const Target& dart = allTargets()[target];
        route.darts[route.count++] = dart;
        remaining -= dart.points();
        if (remaining <= 0 || route.count == darts)
            break;
        target = table.at(remaining, darts - route.count).target;
    }
    return route;
}

std::vector<int> CheckoutAdvisor::preference(const Table& table, int target, int remaining,
                                             int darts) const
{
    const Route route = follow(table, target, remaining, darts);
    const Target& last = route.darts[route.count - 1];
    const bool finishes = route.total() == remaining;
    const bool preferredLast = finishes && preferred_.ring != Ring::Miss && last == preferred_;
    const Target& first = route.darts[0];
    const int lastClass = finishes && table.doubleOut ? doubleClass(last) : 0;
    // A poor double is worth a smaller setup; among good ones a big treble beats a small
    // one (T15 D8, not T7 D20), while among singles the double decides (S1 D16, not S17 D8).
    // Players throw the bigger dart first; under double out the last one is the double.
    const int ordered = finishes && table.doubleOut ? route.count - 1 : route.count;
    bool outOfOrder = false;
    for (int i = 0; i + 1 < ordered; ++i)
        outOfOrder = outOfOrder || route.darts[i].points() < route.darts[i + 1].points();
    return {route.count,
            outOfOrder ? 1 : 0,
            setupRank(first, route.count == 1) >= AWKWARD_SETUP ? 1 : 0,
            preferredLast ? 0 : 1,
            lastClass >= 2 ? 1 : 0,
            setupRank(first, route.count == 1),
            lastClass,
            first.ring == Ring::Triple && route.count > 1 ? -first.points() : 0,
            finishes && table.doubleOut ? doubleRank(last) : 0,
            -first.points()};
}

std::vector<int> CheckoutAdvisor::leavePreference(const Table& table, int target, int remaining,
                                                  int darts, double soon) const
{
    // Among leaves about as good, the preferred double; otherwise simply the best leave.
    const Route route = follow(table, target, remaining, darts);
    const bool preferredLeave =
        preferred_.ring != Ring::Miss && remaining - route.total() == preferred_.points();
    return {preferredLeave ? 0 : 1, -static_cast<int>(soon * 1e6)};
}

void CheckoutAdvisor::build(Table& table, bool useSoon)
{
    table.plans.assign(static_cast<size_t>(MAX_SCORE + 1) * 4, Plan{});
    for (int darts = 1; darts <= 3; ++darts) {
        for (int s = 1; s <= MAX_SCORE; ++s) {
            Weighed weighed[TARGET_COUNT];
            double bestFinish = 0.0;
            for (int t = 0; t < TARGET_COUNT; ++t) {
                weighed[t] = weigh(table, t, s, darts);
                bestFinish = std::max(bestFinish, weighed[t].finish);
            }
            Plan& plan = table.plans[static_cast<size_t>(s) * 4 + darts];
            // Admissible depends on this state's finish chance: set it before choosing.
            plan.finish = bestFinish;
            // Near ties are measured from the best route; an aim that is no route's dart (the
            // bull's middle for 25) only tells whether anything finishes at all.
            double bestRoute = 0.0;
            for (int t = 0; t < TARGET_COUNT; ++t)
                if (admissible(table, t, s, darts))
                    bestRoute = std::max(bestRoute, weighed[t].finish);
            std::vector<int> close;
            double bestSoon = 0.0;
            for (int t = 0; t < TARGET_COUNT; ++t) {
                if (!admissible(table, t, s, darts))
                    continue;
                if (bestFinish > 0.0 && !closeTo(weighed[t].finish, bestRoute))
                    continue;
                close.push_back(t);
                bestSoon = std::max(bestSoon, weighed[t].soon);
            }
            int chosen = -1;
            std::vector<int> chosenKey;
            for (int t : close) {
                if (useSoon && !closeTo(weighed[t].soon, bestSoon))
                    continue;
                std::vector<int> key = bestFinish > 0.0
                                           ? preference(table, t, s, darts)
                                           : leavePreference(table, t, s, darts, weighed[t].soon);
                if (chosen < 0 || key < chosenKey) {
                    chosen = t;
                    chosenKey = std::move(key);
                }
            }
            plan.target = chosen;
            if (chosen >= 0) {
                plan.finish = weighed[chosen].finish;
                plan.soon = weighed[chosen].soon;
            } else {
                plan.finish = 0.0;
            }
        }
    }
}

std::optional<Route> CheckoutAdvisor::route(int remaining, int darts, bool doubleOut) const
{
    if (remaining < 1 || remaining > MAX_SCORE || darts < 1 || darts > 3)
        return std::nullopt;
    const Table& table = tableFor(doubleOut);
    const Plan& plan = table.at(remaining, darts);
    if (plan.finish <= 0.0 || plan.target < 0)
        return std::nullopt;
    return follow(table, plan.target, remaining, darts);
}

std::vector<Route> CheckoutAdvisor::alternatives(int remaining, int darts, bool doubleOut,
                                                 int count) const
{
    std::vector<Route> found;
    const auto best = route(remaining, darts, doubleOut);
    if (!best)
        return found;
    const Table& table = tableFor(doubleOut);
    std::vector<std::pair<double, int>> others;
    for (int t = 0; t < TARGET_COUNT; ++t) {
        if (allTargets()[t] == best->darts[0] || !admissible(table, t, remaining, darts))
            continue;
        const double finish = weigh(table, t, remaining, darts).finish;
        if (finish > 0.0)
            others.push_back({-finish, t});
    }
    std::sort(others.begin(), others.end());
    for (const auto& other : others) {
        if (static_cast<int>(found.size()) >= count)
            break;
        found.push_back(follow(table, other.second, remaining, darts));
    }
    return found;
}

double CheckoutAdvisor::chance(int remaining, int darts, bool doubleOut) const
{
    if (remaining < 1 || remaining > MAX_SCORE || darts < 1 || darts > 3)
        return 0.0;
    return tableFor(doubleOut).at(remaining, darts).finish;
}

double CheckoutAdvisor::chanceStartingWith(int remaining, int darts, bool doubleOut,
                                           const Target& first) const
{
    if (remaining < 1 || remaining > MAX_SCORE || darts < 1 || darts > 3)
        return 0.0;
    for (int t = 0; t < TARGET_COUNT; ++t)
        if (allTargets()[t] == first)
            return weigh(tableFor(doubleOut), t, remaining, darts).finish;
    return 0.0;
}

int CheckoutAdvisor::leave(int remaining, int darts, bool doubleOut) const
{
    if (remaining < 1 || remaining > MAX_SCORE || darts < 1 || darts > 3)
        return 0;
    const Table& table = tableFor(doubleOut);
    const Plan& plan = table.at(remaining, darts);
    if (plan.finish > 0.0 || plan.target < 0 || remaining > table.highestFinish + 60)
        return 0;
    const int left = remaining - follow(table, plan.target, remaining, darts).total();
    return left > 0 && left <= MAX_SCORE && table.nextTurn[static_cast<size_t>(left)] > 0.0 ? left
                                                                                            : 0;
}

std::string CheckoutAdvisor::hint(const PlanState& state) const
{
    if (state.dartsLeft < 1 || state.remaining < 1)
        return "";
    if (!state.started()) {
        // Before the start under double in, the first dart must be a double: the routes
        // that may open a leg are the table's.
        return checkoutHint(state);
    }
    if (const auto r = route(state.remaining, state.dartsLeft, state.rules.doubleOut))
        return r->text();
    if (const int left = leave(state.remaining, state.dartsLeft, state.rules.doubleOut))
        return "leave " + std::to_string(left);
    return "";
}
