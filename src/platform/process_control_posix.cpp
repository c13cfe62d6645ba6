/*
 * Runs a forked body to its end, switches the file size signal off and back on, turns termination
 * signals into a request to close, and probes for a process. The signal functions change state of
 * the whole process.
 */
#include "platform/process_control.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

#include "platform/timing.h"

ChildOutcome runInChild(const ChildLimits& limits, const std::function<bool()>& body)
{
    ChildProcess child;
    if (!child.start(limits, body).ok())
        return ChildOutcome::CouldNotRun;
    return child.wait();
}

void ignoreFileSizeSignal(bool ignore)
{
    static struct sigaction previous {
    };
    static bool saved = false;
    // `saved` makes repeated calls harmless: a second `true` would otherwise store SIG_IGN as the
    // action to restore.
    if (ignore && !saved) {
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        sigemptyset(&ignoring.sa_mask);
        saved = sigaction(SIGXFSZ, &ignoring, &previous) == 0;
    } else if (!ignore && saved) {
        sigaction(SIGXFSZ, &previous, nullptr);
        saved = false;
    }
}

namespace {

void onTerminationSignal(int)
{
    closeRequested.store(true);
}

}  // namespace

void closeOnTerminationSignals()
{
    static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may set the flag");
    struct sigaction closing {};
    closing.sa_handler = onTerminationSignal;
    sigemptyset(&closing.sa_mask);
    // Back to the default after the first, so a player whose game does not end can insist.
    closing.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &closing, nullptr);
}

bool processIsGone(long pid)
{
    // Signal 0 only tests for existence. Zero and negative ids address groups of processes, and
    // EPERM means the process exists.
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
