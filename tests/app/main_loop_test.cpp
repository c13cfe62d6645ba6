#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Records the loop's calls as a string: u = update, f = frame, p = pause.
struct LoopScript : public ::testing::Test {
    void SetUp() override
    {
        tickCount = 0;
        closeRequested = false;
    }
    void TearDown() override { closeRequested = false; }

    std::string trace;
};

}  // namespace

TEST_F(LoopScript, FirstPassDrawsAFrameBeforeAnyTick)
{
    closeRequested = true;
    runLoop(
        [&] {
            trace += 'u';
            return false;
        },
        [&] { trace += 'f'; }, [&] { trace += 'p'; });
    EXPECT_EQ("fp", trace);
}

TEST_F(LoopScript, PendingTicksAreAllWorkedOffBeforeASingleFrame)
{
    int passes = 0;
    runLoop(
        [&] {
            trace += 'u';
            return false;
        },
        [&] { trace += 'f'; },
        [&] {
            trace += 'p';
            if (++passes == 1)
                tickCount = 3;
            if (passes == 3)
                closeRequested = true;
        });
    // Pass 1: the first frame. Pass 2: three updates and one frame. Pass 3: no tick, no frame;
    // its pause presses close, which pass 4 sees after its own (frameless) pass.
    EXPECT_EQ("fpuuufppp", trace);
    EXPECT_EQ(0, tickCount.load());
}

TEST_F(LoopScript, TicksArrivingDuringUpdatesAreWorkedOffInTheSamePass)
{
    tickCount = 1;
    int updates = 0;
    runLoop(
        [&] {
            trace += 'u';
            if (++updates == 1)
                tickCount += 2;
            return false;
        },
        [&] { trace += 'f'; },
        [&] {
            trace += 'p';
            closeRequested = true;
        });
    EXPECT_EQ("uuufpp", trace);
}

TEST_F(LoopScript, EndRequestedByAnUpdateStaysSetAndFinishesThePass)
{
    tickCount = 2;
    int updates = 0;
    runLoop(
        [&] {
            trace += 'u';
            return ++updates == 1;
        },
        [&] { trace += 'f'; }, [&] { trace += 'p'; });
    EXPECT_EQ("uufp", trace);
    EXPECT_EQ(0, tickCount.load());
}

TEST_F(LoopScript, CloseButtonEndsTheLoopAtTheEndOfThePass)
{
    tickCount = 1;
    runLoop(
        [&] {
            trace += 'u';
            closeRequested = true;
            return false;
        },
        [&] { trace += 'f'; }, [&] { trace += 'p'; });
    EXPECT_EQ("ufp", trace);
}

// The library calls the tick from its timer thread while the main loop takes ticks away:
// no tick may be lost between the two.
TEST(TimingCallbacksTest, NoTickIsLostWhileTheMainLoopTakesTicksAway)
{
    const int ticks = 200000;
    tickCount = 0;
    std::atomic<bool> done{false};
    std::thread timer([&done] {
        for (int i = 0; i < ticks; ++i)
            onTimerTick();
        done = true;
    });
    int taken = 0;
    for (;;) {
        const bool last = done.load();
        while (tickCount.load() > 0) {
            --tickCount;
            ++taken;
        }
        if (last)
            break;
    }
    timer.join();
    EXPECT_EQ(ticks, taken);
    tickCount = 0;
}
