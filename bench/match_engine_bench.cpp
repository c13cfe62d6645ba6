#include <benchmark/benchmark.h>

#include "engine/match_engine.h"
#include "engine/scored_board.h"

// The match engine's tick on its own: a leg of X01 between two players who throw at the bull,
// ticked through its windows and pauses, without the board's picture, sound or observers.

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const PadArea PAD{480, 240, 160, 480};

void BM_MatchEngineTick(benchmark::State& state)
{
    MatchEngine engine;
    ScoredBoard board(480, RIMS);
    engine.setBoard(&board);
    engine.setPad(PAD);
    engine.configure(PlaySettings());
    engine.newGame();
    engine.hideMenu();
    long ticks = 0;
    for (auto _ : state) {
        PlayInput input;
        if (engine.flow().playPhase() == Phase::Waiting)
            input.pointer = PointerInput{560, 440, 1};
        else if (engine.flow().playPhase() == Phase::DartInHand)
            input.pointer = PointerInput{560, 320, 0};
        engine.tick(input);
        engine.clearEvents();
        if (engine.flow().playPhase() == Phase::GameOver) {
            engine.newGame();
            engine.clearEvents();
        }
        ++ticks;
    }
    benchmark::DoNotOptimize(engine.view());
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_MatchEngineTick);

}  // namespace
