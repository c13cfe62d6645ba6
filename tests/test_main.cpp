#include <gtest/gtest.h>

#include "platform/child_task.h"
#include "platform/program_arguments.h"

// Where a child process is a new start of the program rather than a fork, the datafile
// checks start the test program itself as their child.
int main(int argc, char** argv)
{
    int status = 0;
    if (runChildTaskIfAsked(programArguments(argc, argv), status))
        return status;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
