#pragma once

// Everything the game does to processes and signals: bounded child processes, the file
// size signal, and whether a process still exists.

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

// While set, a write past the process's file size limit (RLIMIT_FSIZE) fails with EFBIG
// instead of killing the process with SIGXFSZ; clearing it restores what was there.
void ignoreFileSizeSignal(bool ignore);

// True when no process with this id exists any more.
bool processIsGone(long pid);
