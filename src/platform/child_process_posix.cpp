#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

int reap(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (process > 0) {
        kill(static_cast<pid_t>(process), SIGKILL);
        reap(static_cast<pid_t>(process));
    }
    if (watch >= 0)
        close(static_cast<int>(watch));
}

Status ChildProcess::start(const ChildLimits& limits, const ChildTask& task,
                           const std::string& argument)
{
    const auto run = task.run;
    return start(limits, [run, argument] { return run(argument); });
}

Status ChildProcess::start(const ChildLimits& limits, const std::function<bool()>& body)
{
    if (process > 0 || watch >= 0)
        return Failure{"a child process was already started"};
    // Close-on-exec and closed in the parent right after the fork: a second child started
    // later does not hold this one's write end and keep its end from showing.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return Failure{std::string("no pipe to watch a child process: ") + std::strerror(errno)};
    const pid_t child = fork();
    if (child < 0) {
        const int code = errno;
        close(ends[0]);
        close(ends[1]);
        return Failure{std::string("no child process could be made: ") + std::strerror(code)};
    }
    if (child == 0) {
        close(ends[0]);
        runChild(limits, body);
    }
    close(ends[1]);
    process = child;
    watch = ends[0];
    deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
    return {};
}

ChildOutcome ChildProcess::wait()
{
    if (process <= 0)
        return outcome;
    const auto pid = static_cast<pid_t>(process);
    const int endOfChild = static_cast<int>(watch);
    // Sleeps in poll until the pipe's write end closes with the child: no wake-ups, no
    // signal handlers, and a deadline all the same.
    bool ended = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd end{endOfChild, POLLIN, 0};
        const int ready = poll(&end, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // The child writes nothing: anything but a timeout is its end.
        ended = ready != 0;
        break;
    }
    close(endOfChild);
    watch = -1;
    if (!ended)
        kill(pid, SIGKILL);
    const int status = reap(pid);
    process = -1;
    outcome = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed
                                                                     : ChildOutcome::Failed;
    return outcome;
}
