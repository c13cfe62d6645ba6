#pragma once

#include <string>
#include <vector>

// A piece of work a child process can be asked for by name. Where children are forked it
// runs in the copy of the parent; where a child is a new start of the game's program, that
// program finds it by the name on its command line, so it must be registered in every start
// (a static object in the file that defines it does that).
struct ChildTask {
    const char* name;
    bool (*run)(const std::string& argument);
};

// Makes `task` findable by its name; returns true so that it can initialise a static.
bool registerChildTask(const ChildTask& task);

// The command line that asks a new start of the program for `task` with `argument`.
std::vector<std::string> childTaskArguments(const ChildTask& task, const std::string& argument);

// Called first thing in main with the program's arguments: true when they ask for a child
// task, which then has run, with `status` the process's exit status (0 when it passed).
bool runChildTaskIfAsked(const std::vector<std::string>& arguments, int& status);
