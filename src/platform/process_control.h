#pragma once

// Everything the game does to processes and signals: bounded child processes, the file
// size signal, and whether a process still exists.

#include "platform/child_process.h"

// Runs `task` with `argument` in a child under the limits and waits for it (see ChildProcess).
ChildOutcome runInChild(const ChildLimits& limits, const ChildTask& task,
                        const std::string& argument);
// The same for a forked `body`, where the system forks.
ChildOutcome runInChild(const ChildLimits& limits, const std::function<bool()>& body);

// While set, a write past the process's file size limit (RLIMIT_FSIZE) fails with EFBIG
// instead of killing the process with SIGXFSZ; clearing it restores what was there.
void ignoreFileSizeSignal(bool ignore);

// From now on SIGTERM, SIGHUP and SIGINT end the game as its close button does (see
// closeRequested), so the settings are written and the history keeps what it holds. The
// handler only sets the flag the loop reads; a second such signal ends the process at once.
// Called after the library starts, which puts emergency handlers of its own on some.
void closeOnTerminationSignals();

// True when no process with this id exists any more.
bool processIsGone(long pid);
