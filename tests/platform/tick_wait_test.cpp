#include "platform/tick_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

// The waits below would last a minute if a wake were lost; their bound of half that is a
// hang detector, not a speed figure.
const int LONG_WAIT_MS = 60000;
const auto HANG = std::chrono::seconds(30);

class TickWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tickCount = 0;
        closeRequested = false;
    }
    void TearDown() override
    {
        tickCount = 0;
        closeRequested = false;
    }
};

}  // namespace

TEST_F(TickWaitTest, returns_at_once_while_a_tick_or_the_close_is_pending)
{
    const auto start = Clock::now();
    tickCount = 1;
    waitForTick(LONG_WAIT_MS);
    // Cleared so that the second wait has only the close to return for.
    tickCount = 0;
    closeRequested = true;
    waitForTick(LONG_WAIT_MS);
    EXPECT_LT(Clock::now() - start, HANG);
}

TEST_F(TickWaitTest, the_timer_and_the_close_button_wake_a_waiting_loop)
{
    for (void (*callback)() : {onTimerTick, onCloseButton}) {
        tickCount = 0;
        closeRequested = false;
        // The delay lets the main thread enter the wait before the callback fires.
        std::thread other([callback] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            callback();
        });
        const auto start = Clock::now();
        waitForTick(LONG_WAIT_MS);
        const auto waited = Clock::now() - start;
        // Joined before the next round's reset, so a late callback cannot count for the wrong
        // round.
        other.join();
        EXPECT_LT(waited, HANG);
        EXPECT_TRUE(tickCount.load() == 1 || closeRequested.load());
    }
}

TEST_F(TickWaitTest, without_a_wake_the_wait_lasts_its_bound_and_ends)
{
    // A wait that returned early would spin the loop on a whole core between ticks; the
    // second bound needs the whole seconds of the kernel's timeout too.
    for (const int boundMs : {20, 1020}) {
        const auto start = Clock::now();
        waitForTick(boundMs);
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(boundMs)) << boundMs;
        EXPECT_LT(waited, HANG) << boundMs;
        EXPECT_EQ(tickCount.load(), 0);
    }
}
