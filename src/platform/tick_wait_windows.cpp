#include "platform/tick_wait.h"

#include <windows.h>

#include "platform/timing.h"

namespace {

// Auto-reset: a tick that arrives between the test and the wait leaves the event set, so
// the wait returns at once instead of missing it.
HANDLE tickEvent()
{
    static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return event;
}

}  // namespace

void waitForTick(int timeoutMs)
{
    if (tickCount.load() != 0 || closeRequested.load())
        return;
    WaitForSingleObject(tickEvent(), static_cast<DWORD>(timeoutMs));
}

void wakeTickWaiter()
{
    SetEvent(tickEvent());
}
