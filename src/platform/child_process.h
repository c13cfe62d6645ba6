#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>

// Bounds for a throw-away child process.
struct ChildLimits {
    std::size_t extraMemoryBytes;  // address space it may take beyond what it inherits
    int cpuSeconds;
    int wallMilliseconds;  // killed when it runs longer, counted from its start
};

enum class ChildOutcome { Passed, Failed, CouldNotRun };

// A forked child running `body` under the limits, with its output thrown away and the
// default action for every fatal signal. Started first and waited for later, so that
// the parent goes on with its own work, and several children run side by side.
// Only the calling thread exists in the child: `body` must keep to memory and files.
class ChildProcess {
public:
    ChildProcess() = default;
    // A child still running is killed and reaped: none outlives its owner.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when no child could be made (fork or pipe failed) or one was already started.
    bool start(const ChildLimits& limits, const std::function<bool()>& body);
    // Sleeps, without polling, until the child ends or its time is up. Passed when `body`
    // returned true; Failed when it returned false, crashed, hit a limit or ran out of
    // time; CouldNotRun when no child was started. Later calls give the same outcome.
    ChildOutcome wait();

private:
    pid_t pid = -1;
    int endOfChild = -1;  // the pipe's read end; the child holds the write end until it ends
    std::chrono::steady_clock::time_point deadline;
    ChildOutcome outcome = ChildOutcome::CouldNotRun;
};
