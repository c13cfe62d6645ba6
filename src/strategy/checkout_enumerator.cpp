/*
 * Fixes each finisher in turn and puts zero, one or two darts before it, so routes come out
 * grouped by their last dart, unranked and with no score limit.
 */
#include "strategy/checkout_enumerator.h"

std::vector<Route> enumerateDoubleOutCheckouts(bool bullIsDouble)
{
    const Target* all = allTargets();
    std::vector<Target> finishers;
    for (int i = 0; i < TARGET_COUNT; ++i)
        if (all[i].ring == Ring::Double || (bullIsDouble && all[i].ring == Ring::Bull))
            finishers.push_back(all[i]);

    std::vector<Route> routes;
    for (const Target& last : finishers) {
        Route r;
        r.count = 1;
        r.darts[0] = last;
        routes.push_back(r);
        for (int a = 0; a < TARGET_COUNT; ++a) {
            r.count = 2;
            r.darts[0] = all[a];
            r.darts[1] = last;
            routes.push_back(r);
            // b from a on: each unordered pair once, a pair of the same target included.
            for (int b = a; b < TARGET_COUNT; ++b) {
                r.count = 3;
                r.darts[1] = all[b];
                r.darts[2] = last;
                routes.push_back(r);
            }
        }
    }
    // With 21 finishers: 21 * (1 + 62 + 62 * 63 / 2) = 42,336.
    return routes;
}
