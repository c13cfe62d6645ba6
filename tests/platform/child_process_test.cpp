/*
 * Checks ChildProcess with real children that talk to the test through pipes. A pipe is opened
 * before start so that the child's task can use the descriptors it captured, and what travels
 * through it fixes the order of events without timed sleeps. The cases cover two children at once,
 * a running child whose owner goes out of scope, and a wait with no start before it.
 */
#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/process_control.h"

namespace {

const ChildLimits LIMITS{64UL * 1024 * 1024, 2, 2000};

}  // namespace

// The first child can only end once the second has run: waited for one at a time, the
// first would run out of time instead.
TEST(ChildProcess, ChildrenStartedOneAfterTheOtherRunSideBySide)
{
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    ChildProcess reader;
    ChildProcess writer;
    const Status readerStarted = reader.start(LIMITS, [&ends] {
        char c = 0;
        return read(ends[0], &c, 1) == 1 && c == 'x';
    });
    ASSERT_TRUE(readerStarted.ok()) << readerStarted.error();
    const Status writerStarted =
        writer.start(LIMITS, [&ends] { return write(ends[1], "x", 1) == 1; });
    ASSERT_TRUE(writerStarted.ok()) << writerStarted.error();
    // Closed only after both starts: the writer's task needs ends[1] still open when its child is
    // made.
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(ChildOutcome::Passed, reader.wait());
    EXPECT_EQ(ChildOutcome::Passed, writer.wait());
    EXPECT_EQ(ChildOutcome::Passed, reader.wait()) << "a second wait gives the same outcome";
}

TEST(ChildProcess, NoChildOutlivesItsOwner)
{
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    pid_t pid = 0;
    {
        ChildProcess child;
        const Status started = child.start(LIMITS, [&ends] {
            const pid_t self = getpid();
            if (write(ends[1], &self, sizeof self) != sizeof self)
                return false;
            // Sleeps until a signal comes, so the task does not return on its own before the owner
            // goes out of scope.
            pause();
            return true;
        });
        ASSERT_TRUE(started.ok()) << started.error();
        // Blocks until the child has sent its pid, so the check below looks at a child whose task
        // has begun.
        ASSERT_EQ(static_cast<ssize_t>(sizeof pid), read(ends[0], &pid, sizeof pid));
        EXPECT_FALSE(processIsGone(pid));
        const Status second = child.start(LIMITS, [] { return true; });
        EXPECT_FALSE(second.ok()) << "one child at a time";
        EXPECT_EQ("a child process was already started", second.error());
    }
    EXPECT_TRUE(processIsGone(pid));
    close(ends[0]);
    close(ends[1]);
}

TEST(ChildProcess, NeverStartedIsToldApart)
{
    ChildProcess child;
    EXPECT_EQ(ChildOutcome::CouldNotRun, child.wait());
}
