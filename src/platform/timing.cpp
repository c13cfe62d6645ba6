/*
 * Records timer ticks and close requests, changing the flag before waking the waiter.
 */
#include "platform/timing.h"

#include "platform/tick_wait.h"

std::atomic<int> tickCount{0};
std::atomic<bool> closeRequested{false};

void onTimerTick()
{
    ++tickCount;
    wakeTickWaiter();
}

void onCloseButton()
{
    closeRequested = true;
    wakeTickWaiter();
}
