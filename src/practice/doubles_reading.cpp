#include "practice/doubles_reading.h"

#include "strategy/checkout_advisor.h"
#include "strategy/landing_spread.h"

DoublesReading DoublesReading::of(const ScatterEstimate& estimate, const int rims[6])
{
    DoublesReading reading;
    const Covariance error{estimate.covXX(), estimate.covXY(), estimate.covYY()};
    const Point2 bias{estimate.biasX(), estimate.biasY()};
    // The spread's first aims are the 62 targets at their middles, in allTargets() order.
    const LandingSpread spread(rims, error, bias, LandingSpread::SHOWN_RINGS);
    const Target* targets = allTargets();
    for (int i = 0; i < TARGET_COUNT; ++i)
        if (targets[i].ring == Ring::Double)
            reading.hitRate[targets[i].sector] = spread.chance(i, targets[i]);

    const CheckoutAdvisor advisor(rims, error, bias);
    for (int sector = 1; sector <= 20; ++sector) {
        const double chance = advisor.chance(2 * sector, 3, true);
        // Among equals the higher double, as players leave 40 rather than 20.
        if (reading.bestLeave.ring == Ring::Miss || chance >= reading.leaveChance) {
            reading.bestLeave = Target{Ring::Double, sector};
            reading.leaveChance = chance;
        }
    }
    return reading;
}
