/*
 * Starts a task in a child and blocks until its outcome is known.
 */
#include "platform/process_control.h"

ChildOutcome runInChild(const ChildLimits& limits, const ChildTask& task,
                        const std::string& argument)
{
    ChildProcess child;
    if (!child.start(limits, task, argument).ok())
        return ChildOutcome::CouldNotRun;
    return child.wait();
}
