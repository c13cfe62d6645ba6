#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/match_engine.h"
#include "engine/scored_board.h"

// Every allocation of this test program is counted, so that a tick that allocates is seen.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The replaced pair is malloc's and free's, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};

TEST(MatchEngineAllocation, AMatchOfTwoLegsIsTickedWithoutAnAllocation)
{
    const long before = allocations.load();
    const std::vector<int> counted(10);
    ASSERT_GT(allocations.load(), before) << "the count sees an allocation";

    MatchEngine engine;
    ScoredBoard board(480, RIMS);
    engine.setBoard(&board);
    engine.setPad(PadArea{480, 240, 160, 480});
    PlaySettings settings;
    settings.rules.maxPoints = 300;  // six bulls
    settings.takeBacks = true;
    settings.backspaceTakesBack = true;
    engine.configure(settings);
    engine.setFormat(MatchFormat{2, 0});
    const long start = allocations.load();
    engine.newGame();
    engine.hideMenu();
    int ticks = 0;
    int events = 0;
    int takenBack = 0;
    for (; engine.flow().playPhase() != Phase::GameOver && ticks < 100000; ++ticks) {
        PlayInput input;
        if (engine.flow().playPhase() == Phase::Waiting)
            input.pointer = PointerInput{560, 440, 1};
        else if (engine.flow().playPhase() == Phase::DartInHand)
            input.pointer = PointerInput{560, 320, 0};
        // Now and then a dart taken back, to be thrown again; seldom enough that a third
        // dart taken back in the pause is thrown again and its pause runs out.
        input.takeBack = ticks % 251 == 0;
        engine.tick(input);
        events += engine.events().size();
        for (const MatchEvent& event : engine.events())
            takenBack += event.kind == MatchEventKind::DartTakenBack ? 1 : 0;
        engine.clearEvents();
    }
    EXPECT_EQ(start, allocations.load());
    ASSERT_EQ(Phase::GameOver, engine.flow().playPhase());
    EXPECT_EQ(2, engine.matchScore().legs(engine.matchScore().winner()));
    EXPECT_GT(events, 0);
    EXPECT_GT(takenBack, 0);
}

}  // namespace
