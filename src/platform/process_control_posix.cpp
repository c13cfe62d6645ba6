#include "platform/process_control.h"

#include <signal.h>

#include <cerrno>

ChildOutcome runInChild(const ChildLimits& limits, const std::function<bool()>& body)
{
    ChildProcess child;
    if (!child.start(limits, body))
        return ChildOutcome::CouldNotRun;
    return child.wait();
}

void ignoreFileSizeSignal(bool ignore)
{
    static struct sigaction previous {
    };
    static bool saved = false;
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

bool processIsGone(long pid)
{
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
