#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "strategy/aim_planner.h"
#include "strategy/checkout_table.h"
#include "strategy/expected_score_map.h"
#include "strategy/leg_simulator.h"
#include "strategy/levels.h"

namespace {

const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};

// Board sizes in pixels, and spreads in thousandths of the board radius: the strongest
// level's (36), a middling player's (120) and a weak one's (300).
void mapArgs(benchmark::internal::Benchmark* b)
{
    for (int size : {480, 1080})
        for (int sigma : {36, 120, 300})
            b->Args({size, sigma});
    b->Unit(benchmark::kMillisecond);
}

// The aim map's redraw for a new error: a tilted covariance and a bias, the score grid's
// spectrum already kept from an earlier compute.
void BM_ExpectedScoreMapCompute(benchmark::State& state)
{
    ExpectedScoreMap map(ScoreGrid::fromRims(static_cast<int>(state.range(0)), DEFAULT_RIMS));
    const double s = state.range(1) / 1000.0;
    const Covariance error{s * s, 0.3 * s * s, 1.5 * s * s};
    map.compute(error, {0.01, 0.02});
    for (auto _ : state) {
        map.compute(error, {0.01, 0.02});
        benchmark::DoNotOptimize(map.best().value);
    }
    state.counters["fft"] = map.fftSize();
    state.counters["averaged"] = map.averagingFactor();
}
BENCHMARK(BM_ExpectedScoreMapCompute)->Apply(mapArgs);

// The first map of a board: the score grid, its spectrum and one compute.
void BM_ExpectedScoreMapFirst(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const double s = state.range(1) / 1000.0;
    for (auto _ : state) {
        ExpectedScoreMap map(ScoreGrid::fromRims(size, DEFAULT_RIMS));
        map.compute(Covariance::circular(s));
        benchmark::DoNotOptimize(map.best().value);
    }
}
BENCHMARK(BM_ExpectedScoreMapFirst)->Apply(mapArgs);

// What the FFT was chosen against: the same board convolved with an axis-aligned normal
// by two direct 1-D passes (the separable way, which cannot do a tilted covariance), the
// kernel cut at 4 sigma. Its cost grows with sigma; the FFT's does not.
void BM_SeparableBlurForComparison(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const ScoreGrid grid = ScoreGrid::fromRims(n, DEFAULT_RIMS);
    const double sigmaCells = state.range(1) / 1000.0 * (n >> 1);
    const int reach = static_cast<int>(std::ceil(4.0 * sigmaCells));
    std::vector<float> kernel(2 * reach + 1);
    double total = 0.0;
    for (int k = -reach; k <= reach; ++k)
        total += kernel[k + reach] =
            static_cast<float>(std::exp(-0.5 * k * k / (sigmaCells * sigmaCells)));
    for (float& k : kernel)
        k = static_cast<float>(k / total);
    std::vector<float> pass(static_cast<size_t>(n) * n), out(pass.size());
    for (auto _ : state) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float sum = 0.0f;
                for (int k = std::max(-reach, -x); k <= reach && x + k < n; ++k)
                    sum += kernel[k + reach] * grid.value(x + k, y);
                pass[static_cast<size_t>(y) * n + x] = sum;
            }
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float sum = 0.0f;
                for (int k = std::max(-reach, -y); k <= reach && y + k < n; ++k)
                    sum += kernel[k + reach] * pass[static_cast<size_t>(y + k) * n + x];
                out[static_cast<size_t>(y) * n + x] = sum;
            }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SeparableBlurForComparison)->Apply(mapArgs);

// Generating one rule set's routes from every sequence of up to three targets.
void BM_CheckoutTableBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const CheckoutTable table({true, false, false});
        benchmark::DoNotOptimize(table.highest(3));
    }
}
BENCHMARK(BM_CheckoutTableBuild)->Unit(benchmark::kMillisecond);

// The computer's brain for a level: built once when the game starts.
void BM_AimPlannerBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const AimPlanner planner(DEFAULT_RIMS, levelSigma(3));
        benchmark::DoNotOptimize(planner.scoringAim().value);
    }
}
BENCHMARK(BM_AimPlannerBuild)->Unit(benchmark::kMillisecond);

// One dart's decision, over the scores of a leg's end game.
void BM_AimPlannerNext(benchmark::State& state)
{
    const AimPlanner planner(DEFAULT_RIMS, levelSigma(3));
    PlanState plan;
    plan.rules = {501, false, true};
    int remaining = 2;
    for (auto _ : state) {
        plan.remaining = remaining;
        plan.dartsLeft = 1 + remaining % 3;
        benchmark::DoNotOptimize(planner.next(plan).point.x);
        remaining = remaining >= 240 ? 2 : remaining + 1;
    }
}
BENCHMARK(BM_AimPlannerNext);

// A hundred legs at a level, planner included, as the simulate tool plays them.
void BM_LegSimulation(benchmark::State& state)
{
    const LegSimulator simulator(DEFAULT_RIMS, 480, X01Rules{501, false, true});
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(simulator.play(levelSigma(level), 100, 1).darts);
}
BENCHMARK(BM_LegSimulation)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
