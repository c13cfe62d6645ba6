#include "platform/child_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/process_control.h"

namespace {

const ChildLimits LIMITS{64UL * 1024 * 1024, 2, 3000};

// Spaces, quotes, backslashes and letters beyond ASCII, which a command line must carry.
const std::string ODD = "pass \"with\" C:\\odd\\ p\xc3\xa4iv\xc3\xa4\\";

// Passes when given "pass" or ODD whole; "crash" ends the process by abort, "hang"
// outlives any limit.
bool answer(const std::string& argument)
{
    if (argument == "crash")
        std::abort();
    if (argument == "hang")
        std::this_thread::sleep_for(std::chrono::seconds(60));
    return argument == "pass" || argument == ODD;
}

const ChildTask ANSWER{"answer", answer};
const bool ANSWER_REGISTERED = registerChildTask(ANSWER);

std::vector<std::string> withProgram(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{"tarvelin"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

}  // namespace

// What a new start of the program does with its command line, before anything else.
TEST(ChildTask, TheCommandLineAsksForARegisteredTaskOrForNone)
{
    ASSERT_TRUE(ANSWER_REGISTERED);
    const ChildTask unknown{"unknown", answer};
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        bool asked;
        int status;
    };
    const Case cases[] = {
        {"a game's options", {"tarvelin", "--computer", "3"}, false, -1},
        {"no options", {"tarvelin"}, false, -1},
        {"the task, passing", withProgram(childTaskArguments(ANSWER, "pass")), true, 0},
        {"the task, failing", withProgram(childTaskArguments(ANSWER, "no")), true, 1},
        {"a task nobody registered", withProgram(childTaskArguments(unknown, "pass")), true, 1},
        {"the flag without its argument", {"tarvelin", childTaskArguments(ANSWER, "")[0], "answer"},
         false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int status = -1;
        EXPECT_EQ(c.asked, runChildTaskIfAsked(c.arguments, status));
        EXPECT_EQ(c.status, status);
    }
}

// A real child, forked or a new start of this test program, with its outcome told apart.
TEST(ChildTask, ARealChildRunsTheTaskWithItsArgument)
{
    struct Case {
        std::string argument;
        ChildOutcome expected;
    };
    const Case cases[] = {
        {"pass", ChildOutcome::Passed},
        {"no", ChildOutcome::Failed},
        {"crash", ChildOutcome::Failed},
        {"hang", ChildOutcome::Failed},
        {ODD, ChildOutcome::Passed},
        {ODD.substr(0, ODD.size() - 1), ChildOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(c.expected, runInChild(LIMITS, ANSWER, c.argument));
    }
}
