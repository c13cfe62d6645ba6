#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "practice/aim_map_picture.h"
#include "practice/png_file.h"
#include "practice/practice_overlay.h"
#include "practice/practice_session.h"
#include "practice/strategy_expected_scores.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};

// A smooth map with its peak near the treble 19, like a wide scatter's.
ExpectedScoreGrid sampleGrid(int size)
{
    ExpectedScoreGrid grid;
    grid.resize(size, size);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const float dx = grid.cellX(column) + 0.2f;
            const float dy = grid.cellY(row) - 0.45f;
            grid.at(column, row) = 15.0f - 12.0f * (dx * dx + dy * dy);
        }
    grid.bestX = -0.2f;
    grid.bestY = 0.45f;
    grid.bestValue = 15.0f;
    return grid;
}

// Runs at the end of each practice turn once there is a map, after the expected scores.
void BM_AimMapRender(benchmark::State& state)
{
    startBenchLibrary();
    const int size = static_cast<int>(state.range(0));
    const ExpectedScoreGrid grid = sampleGrid(size);
    AimMapPicture picture(size);
    for (auto _ : state) {
        picture.render(grid, RIMS, "T20 practice, 45 darts");
        benchmark::DoNotOptimize(picture.bitmap()->line[0]);
    }
}
BENCHMARK(BM_AimMapRender)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

// What the end of a practice turn costs once there is a map: the strategy's expected scores
// for the new estimate on the board's grid, then the picture. Each round adds a dart, so
// every round really computes.
void BM_AimMapTurnEnd(benchmark::State& state)
{
    startBenchLibrary();
    const int size = static_cast<int>(state.range(0));
    const Target target{Ring::Triple, 20};
    StrategyExpectedScores scores;
    PracticeSession session(target, RIMS, size, &scores);
    // A club player's spread around the treble 20: about 0.12 board radii each way.
    static const float OFFSETS[6][2] = {{0.12f, 0.0f},   {-0.1f, 0.08f}, {0.0f, -0.14f},
                                        {-0.06f, -0.1f}, {0.08f, 0.12f}, {0.1f, -0.05f}};
    DartEvent dart;
    int thrown = 0;
    auto throwOne = [&] {
        const float* o = OFFSETS[thrown % 6];
        const float grow = 1.0f + 0.001f * static_cast<float>(thrown % 100);
        dart.boardX = session.aimX() + o[0] * grow;
        dart.boardY = session.aimY() + o[1] * grow;
        session.dartThrown(dart);
        ++thrown;
    };
    for (int i = 0; i < 30; ++i)
        throwOne();
    session.turnEnded(0);  // the first map: the score grid and its transform are made here
    for (auto _ : state) {
        throwOne();
        session.turnEnded(0);
        benchmark::DoNotOptimize(session.grid().bestValue);
    }
    if (!session.mapReady())
        state.SkipWithError("no map");
}
BENCHMARK(BM_AimMapTurnEnd)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

// Runs in every frame of a practice session: the target outlined on board and pad.
void BM_PracticeOutline(benchmark::State& state)
{
    startBenchLibrary();
    const int h = static_cast<int>(state.range(0));
    const int w = h * 4 / 3;
    useBenchScreen(w, h);
    const Target target{Ring::Triple, 20};
    PracticeSession session(target, RIMS, h, nullptr);
    PracticeOverlay overlay(session, h, h, (5 * h - 3 * w) / 2, w - h);
    BITMAP* frame = create_bitmap(w, h);
    TurnView view;
    for (auto _ : state) {
        overlay.drawOverBoard(frame, view);
        benchmark::DoNotOptimize(frame->line[0]);
    }
    destroy_bitmap(frame);
}
BENCHMARK(BM_PracticeOutline)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond);

// Runs once for --aim-map NAME --png FILE.
void BM_AimMapPng(benchmark::State& state)
{
    startBenchLibrary();
    const int size = static_cast<int>(state.range(0));
    AimMapPicture picture(size);
    picture.render(sampleGrid(size), RIMS, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(PngFile::encode(picture.bitmap()).size());
}
BENCHMARK(BM_AimMapPng)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
