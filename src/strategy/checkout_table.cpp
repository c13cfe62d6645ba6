/*
 * Finds the cheapest checkout for each score and dart count by trying every sequence of up to
 * three targets once, when a table is constructed. Cost ranks routes of equal length; lookups then
 * only read the stored results. checkoutTable keeps one table per rule combination and hands out
 * references to it.
 */
#include "strategy/checkout_table.h"

#include <memory>
#include <mutex>

namespace {

// Doubles in the order players prefer to be left on: a missed D16 as a single leaves 16,
// itself a double, and so on down; the odd halves are last.
const int DOUBLE_PREFERENCE[20] = {20, 16, 8,  10, 12, 18, 4, 14, 6, 2,
                                   19, 17, 15, 13, 11, 9,  7, 5,  3, 1};

// Lower is better: D20 ranks 0, D16 1, D1 19, and the bull comes after every double with 21.
double doubleRank(const Target& dart)
{
    if (dart.ring == Ring::Bull)
        return 21.0;
    for (int k = 0; k < 20; ++k)
        if (DOUBLE_PREFERENCE[k] == dart.sector)
            return k;
    return 20.0;
}

// How much harder than a single a dart before the last one is.
double setupPenalty(const Target& dart)
{
    switch (dart.ring) {
    case Ring::Single:
        return 0.0;
    case Ring::Triple:
        // Higher trebles are cheaper: T20 costs 20, T19 20.1, T1 21.9.
        return 20.0 + (20 - dart.sector) * 0.1;
    case Ring::OuterBull:
        return 25.0;
    case Ring::Double:
        return 30.0;
    case Ring::Bull:
        return 40.0;
    case Ring::Miss:
        break;
    }
    return 100.0;
}

// One block of MAX_SCORE + 1 scores per dart count. Nothing is checked here, so callers must keep
// darts within 1 to 3 and remaining within 0 to MAX_SCORE.
size_t slot(int remaining, int darts)
{
    return static_cast<size_t>(darts - 1) * (CheckoutTable::MAX_SCORE + 1) + remaining;
}

}  // namespace

CheckoutTable::CheckoutTable(const FinishRules& rules)
    : rules_(rules),
      routes_(3 * static_cast<size_t>(MAX_SCORE + 1)),
      costs_(routes_.size(), 0.0)
{
    const Target* all = allTargets();
    Route route;
    auto consider = [&]() {
        if (rules_.startWithDouble && route.darts[0].ring != Ring::Double)
            return;
        if (!finishes(route.darts[route.count - 1]))
            return;
        const int total = route.total();
        if (total > MAX_SCORE)
            return;
        const size_t s = slot(total, route.count);
        const double c = cost(route);
        // A count of 0 marks an empty slot. On equal cost the earlier route stays, so ties follow
        // the order of allTargets.
        if (routes_[s].count == 0 || c < costs_[s]) {
            routes_[s] = route;
            costs_[s] = c;
        }
    };
    // Ordered sequences rather than sets, since the first and last darts have rules of their own:
    // 62 + 62^2 + 62^3 = 242,234 candidates.
    for (int a = 0; a < TARGET_COUNT; ++a) {
        route.darts[0] = all[a];
        route.count = 1;
        consider();
        for (int b = 0; b < TARGET_COUNT; ++b) {
            route.darts[1] = all[b];
            route.count = 2;
            consider();
            for (int c = 0; c < TARGET_COUNT; ++c) {
                route.darts[2] = all[c];
                route.count = 3;
                consider();
            }
        }
    }
}

bool CheckoutTable::finishes(const Target& dart) const
{
    if (!rules_.doubleOut)
        return true;
    return dart.ring == Ring::Double || (rules_.bullIsDouble && dart.ring == Ring::Bull);
}

double CheckoutTable::cost(const Route& route) const
{
    double c = 0.0;
    for (int i = 0; i + 1 < route.count; ++i) {
        // The opening double under double in is no detour: it has to be a double.
        if (!(i == 0 && rules_.startWithDouble))
            c += setupPenalty(route.darts[i]);
        // A tie-break smaller than any penalty step: T20 T19 D16 costs 41.1 and T19 T20 D16 41.11,
        // so the bigger dart goes first.
        if (i > 0 && route.darts[i].points() > route.darts[i - 1].points())
            c += 0.01;
    }
    const Target& last = route.darts[route.count - 1];
    // At double out the last dart has to be a double, so preference decides, not difficulty.
    if (rules_.doubleOut)
        c += doubleRank(last);
    else if (!(route.count == 1 && rules_.startWithDouble))
        c += setupPenalty(last);
    return c;
}

const Route* CheckoutTable::bestOf(int remaining, int darts) const
{
    if (remaining < 1 || remaining > MAX_SCORE || darts < 1 || darts > 3)
        return nullptr;
    const Route& r = routes_[slot(remaining, darts)];
    return r.count > 0 ? &r : nullptr;
}

const Route* CheckoutTable::best(int remaining, int darts) const
{
    // Fewer darts win whatever the cost: 40 at double out gives D20 even with three darts left.
    for (int n = 1; n <= darts && n <= 3; ++n)
        if (const Route* r = bestOf(remaining, n))
            return r;
    return nullptr;
}

int CheckoutTable::highest(int darts) const
{
    // Scores below the result can still lack a finish, as 159 does under 160, so callers must
    // check best as well.
    for (int score = MAX_SCORE; score > 0; --score)
        if (best(score, darts))
            return score;
    return 0;
}

const CheckoutTable& checkoutTable(const FinishRules& rules)
{
    static std::mutex guard;
    static std::unique_ptr<CheckoutTable> tables[8];
    const int index =
        (rules.doubleOut ? 1 : 0) + (rules.startWithDouble ? 2 : 0) + (rules.bullIsDouble ? 4 : 0);
    // Held while building too, so threads asking together build a table once. Entries are never
    // replaced, which keeps returned references valid.
    std::lock_guard<std::mutex> lock(guard);
    if (!tables[index])
        tables[index] = std::make_unique<CheckoutTable>(rules);
    return *tables[index];
}
