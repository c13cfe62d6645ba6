#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_support.h"
#include "board/board.h"

namespace {

// The board only needs memory bitmaps, so the library runs without a display.
void startLibrary()
{
    startBenchLibrary();
}

// Runs at every change of player and every new game.
void BM_BoardRepaint(benchmark::State& state)
{
    startLibrary();
    Board board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        board.repaint();
        benchmark::DoNotOptimize(board.bitmap->line[0]);
    }
}
BENCHMARK(BM_BoardRepaint)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond);

// The floor of a repaint: one blit of a board-sized bitmap, as of a kept clean board.
void BM_BoardCleanBlit(benchmark::State& state)
{
    startLibrary();
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    BITMAP* const clean = create_bitmap(size, size);
    blit(board.bitmap.get(), clean, 0, 0, 0, 0, size, size);
    for (auto _ : state) {
        blit(clean, board.bitmap.get(), 0, 0, 0, 0, size, size);
        benchmark::DoNotOptimize(board.bitmap->line[0]);
    }
    destroy_bitmap(clean);
}
BENCHMARK(BM_BoardCleanBlit)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond);

// One thrown dart: scoring plus stamping the mark (no sounds loaded, so the mixer is idle).
void BM_BoardHit(benchmark::State& state)
{
    startLibrary();
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    std::srand(1);
    int multiplier = 0;
    int total = 0;
    for (auto _ : state) {
        const int x = std::rand() % (size + 40) - 20;
        const int y = std::rand() % (size + 40) - 20;
        total += board.hit(x, y, multiplier);
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BoardHit)->Arg(480)->Arg(1080);

}  // namespace
