/*
 * Weighs finishes with an advisor built afresh for the call, printing its main route before the
 * alternatives, which are asked for only once that route exists.
 */
#include "app/checkout_command.h"

#include <string>

#include "settings/settings.h"
#include "strategy/checkout_advisor.h"
#include "strategy/levels.h"

int printCheckout(std::FILE* out, int score, int darts, bool doubleOut,
                  const Target& preferredDouble)
{
    // Default settings, not loaded ones, so a player's own rims do not alter the routes.
    const Settings defaults;
    const CheckoutAdvisor advisor(defaults.rims, Covariance::circular(levelSigma(LEVEL_COUNT)),
                                  {}, preferredDouble);
    const auto route = advisor.route(score, darts, doubleOut);
    if (!route) {
        std::fputs("no finish\n", out);
        return 0;
    }
    std::fprintf(out, "%s\n", route->text().c_str());
    for (const Route& other : advisor.alternatives(score, darts, doubleOut, 2))
        std::fprintf(out, "%s\n", other.text().c_str());
    return 0;
}
