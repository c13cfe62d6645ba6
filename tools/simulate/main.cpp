// Plays legs of 501 double out headless for each level of the computer and prints what
// they came to; with --calibrate, searches each level's sigma for its target average.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "strategy/leg_simulator.h"
#include "strategy/levels.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};
const int BOARD_PIXELS = 480;

int usage()
{
    std::fprintf(stderr, "usage: simulate [--legs N] [--seed S] [--calibrate]\n");
    return 2;
}

// Each step passes the same legs and seed, so sigma is the only input that changes between runs. A
// target outside what the starting range can reach raises no error: the result just closes in on
// one end.
double calibrate(const LegSimulator& simulator, double target, int legs, unsigned seed)
{
    // The average falls as sigma grows; bisect on it.
    double lo = 0.005;
    double hi = 0.8;
    // 18 halvings shrink the range of 0.795 to about 0.000003, finer than the four decimals
    // printed.
    for (int step = 0; step < 18; ++step) {
        const double mid = (lo + hi) / 2.0;
        // An average above the target means the throws are too accurate, so mid becomes the lower
        // bound: the first step tries 0.4025 and would keep 0.4025 to 0.8.
        const double average = simulator.play(mid, legs, seed).threeDartAverage();
        (average > target ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

}  // namespace

int main(int argc, char** argv)
{
    int legs = 10000;
    unsigned seed = 1;
    bool calibrating = false;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails the i + 1 test and ends in usage().
        if (std::strcmp(argv[i], "--legs") == 0 && i + 1 < argc)
            legs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--calibrate") == 0)
            calibrating = true;
        else
            return usage();
    }
    // atoi yields 0 for text that is not a number, so that is turned away here too.
    if (legs < 1)
        return usage();

    X01Rules rules;
    rules.maxPoints = 501;
    rules.doubleOut = true;
    const LegSimulator simulator(DEFAULT_RIMS, BOARD_PIXELS, rules);

    if (calibrating) {
        for (int level = 1; level <= LEVEL_COUNT; ++level) {
            const double sigma = calibrate(simulator, levelTargetAverage(level), legs, seed);
            std::printf("level %d: sigma %.4f for a three-dart average of %.0f\n", level, sigma,
                        levelTargetAverage(level));
            // A level takes 18 full runs, so each line is pushed out as soon as it is known, even
            // into a pipe.
            std::fflush(stdout);
        }
        return 0;
    }

    std::printf("%d legs of 501 double out per level, seed %u\n", legs, seed);
    std::printf("| level | sigma (board radii) | target | three-dart average | darts per leg | "
                "checkout %% |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        // Each level gets its own seed, so with the default 1, level 1 plays with seed 2.
        // Calibration uses the plain seed for all levels, so averages here can differ slightly
        // from the ones it settled on.
        const LegStats stats = simulator.play(levelSigma(level), legs, seed + level);
        std::printf("| %d | %.4f | %.0f | %.1f | %.1f | %.1f |\n", level, levelSigma(level),
                    levelTargetAverage(level), stats.threeDartAverage(), stats.dartsPerLeg(),
                    stats.checkoutPercent());
        std::fflush(stdout);
    }
    return 0;
}
