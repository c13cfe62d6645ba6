#include "platform/tick_wait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <ctime>

#include "platform/timing.h"

namespace {

// The kernel's futex waits on the counter's own int, so a tick that arrives between the
// test and the sleep is never missed: the wait returns at once when the value moved on.
static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the tick counter must be a plain int in memory");

int* counterWord()
{
    return reinterpret_cast<int*>(&tickCount);
}

}  // namespace

void waitForTick(int timeoutMs)
{
    if (tickCount.load() != 0 || closeRequested.load())
        return;
    const timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    syscall(SYS_futex, counterWord(), FUTEX_WAIT_PRIVATE, 0, &timeout, nullptr, 0);
}

void wakeTickWaiter()
{
    syscall(SYS_futex, counterWord(), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
