/*
 * Keeps a table of named tasks and recognises the command line that asks for one.
 * childTaskArguments builds that request in the parent, and runChildTaskIfAsked takes it apart in
 * the new process.
 */
#include "platform/child_task.h"

namespace {

// Hidden: no player types it, and the options' parser never sees it.
const char* const CHILD_TASK_FLAG = "--tarvelin-child-task";

std::vector<ChildTask>& registeredTasks()
{
    // Built on first use, so static objects in other files can register whatever their order of
    // initialisation.
    static std::vector<ChildTask> tasks;
    return tasks;
}

}  // namespace

bool registerChildTask(const ChildTask& task)
{
    registeredTasks().push_back(task);
    return true;
}

std::vector<std::string> childTaskArguments(const ChildTask& task, const std::string& argument)
{
    return {CHILD_TASK_FLAG, task.name, argument};
}

bool runChildTaskIfAsked(const std::vector<std::string>& arguments, int& status)
{
    // Four are the program's name plus the three from childTaskArguments.
    if (arguments.size() != 4 || arguments[1] != CHILD_TASK_FLAG)
        return false;
    // Stays 1 when no task has the name, yet the call still returns true.
    status = 1;
    for (const ChildTask& task : registeredTasks())
        if (arguments[2] == task.name) {
            status = task.run(arguments[3]) ? 0 : 1;
            break;
        }
    return true;
}
