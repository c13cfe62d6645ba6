#include "platform/process_control.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

std::size_t virtualMemoryBytes()
{
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void runChild(const ChildLimits& limits, const std::function<bool()>& body)
{
    // The library's own crash handlers would try to shut down the parent's display.
    const int fatal[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,  SIGABRT, SIGXCPU,
                         SIGXFSZ, SIGTERM, SIGINT, SIGQUIT, SIGPIPE};
    for (int s : fatal)
        signal(s, SIG_DFL);
    // What fails here is expected; its complaints are not the game's.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    const rlim_t memoryBound = virtualMemoryBytes() + limits.extraMemoryBytes;
    const rlimit memory{memoryBound, memoryBound};
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                     static_cast<rlim_t>(limits.cpuSeconds)};
    if (setrlimit(RLIMIT_AS, &memory) != 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
        _exit(1);
    _exit(body() ? 0 : 1);
}

void reap(pid_t child, int& status)
{
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ChildOutcome runInChild(const ChildLimits& limits, const std::function<bool()>& body)
{
    // The child holds the pipe's write end until it ends, so the parent sleeps in poll
    // until then: no wake-ups, no signal handlers, and a deadline all the same.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ChildOutcome::CouldNotRun;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return ChildOutcome::CouldNotRun;
    }
    if (child == 0) {
        close(ends[0]);
        runChild(limits, body);
    }
    close(ends[1]);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
    bool ended = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd end{ends[0], POLLIN, 0};
        const int ready = poll(&end, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // The child writes nothing: anything but a timeout is its end.
        ended = ready != 0;
        break;
    }
    close(ends[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    reap(child, status);
    if (!ended)
        return ChildOutcome::Failed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed
                                                         : ChildOutcome::Failed;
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
