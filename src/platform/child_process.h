#pragma once

#include <cstddef>
#include <functional>

// Bounds for a throw-away child process.
struct ChildLimits {
    std::size_t extraMemoryBytes;  // address space it may take beyond what it inherits
    int cpuSeconds;
    int wallMilliseconds;  // killed when it runs longer
};

enum class ChildOutcome { Passed, Failed, CouldNotRun };

// Runs `body` in a forked child under the limits, with its output thrown away and the
// default action for every fatal signal, and waits for it without polling. Passed when
// `body` returned true; Failed when it returned false, crashed, hit a limit or ran out
// of time; CouldNotRun when no child could be made (fork or pipe failed).
// Only the calling thread exists in the child: `body` must keep to memory and files.
ChildOutcome runInChild(const ChildLimits& limits, const std::function<bool()>& body);
