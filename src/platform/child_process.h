#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/child_task.h"
#include "result/status.h"

// Bounds for a throw-away child process.
struct ChildLimits {
    std::size_t extraMemoryBytes;  // memory it may take beyond what it starts with
    int cpuSeconds;
    int wallMilliseconds;  // killed when it runs longer, counted from its start
};

enum class ChildOutcome { Passed, Failed, CouldNotRun };

// A child process running a piece of work under the limits, with its output thrown away
// and no crash handler of the library's. Started first and waited for later, so that the
// parent goes on with its own work, and several children run side by side.
class ChildProcess {
public:
    ChildProcess() = default;
    // A child still running is killed and reaped: none outlives its owner.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `task` with `argument` in the child: a fork where the system has one, else a new
    // start of the game's own program that finds the task by its name (see child_task.h).
    // Fails, saying why, when no child could be made or one was already started.
    Status start(const ChildLimits& limits, const ChildTask& task, const std::string& argument);
    // Forks a child running `body`, which sees the parent's memory and descriptors; only
    // the calling thread exists in it, so `body` must keep to memory and files. Only where
    // the system forks: elsewhere there is no such call.
    Status start(const ChildLimits& limits, const std::function<bool()>& body);
    // Sleeps, without polling, until the child ends or its time is up. Passed when the
    // work returned true; Failed when it returned false, crashed, hit a limit or ran out of
    // time; CouldNotRun when no child was started. Later calls give the same outcome.
    ChildOutcome wait();

private:
    // The system's own handles: a process id and the read end of a pipe whose write end
    // the child holds, or a process handle and the job object that bounds it.
    std::intptr_t process = -1;
    std::intptr_t watch = -1;
    std::chrono::steady_clock::time_point deadline;
    ChildOutcome outcome = ChildOutcome::CouldNotRun;
};
