/*
 * Checks that a FileLock shuts out others inside the process and across processes, and that it
 * ends with release, with the object or with the process. Forked children try the lock and report
 * through how they end, since the parent cannot see their objects.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/headless.h"

namespace {

// What another process finds: 0 when it could take the lock, 1 when not.
int otherProcessTakes(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        FileLock theirs;
        // _exit ends the child at once, without going on to the remaining tests or flushing output
        // buffers copied from the parent.
        _exit(theirs.tryLock(path) == FileLock::Outcome::Taken ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches neither expected answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileLockTest, OneHolderAtATimeWithinAndAcrossProcesses)
{
    TempWorkDir dir;
    FileLock first;
    ASSERT_EQ(FileLock::Outcome::Taken, first.tryLock("a.lock"));
    EXPECT_TRUE(first.held());
    FileLock second;
    EXPECT_EQ(FileLock::Outcome::HeldElsewhere, second.tryLock("a.lock")) << "within the process";
    EXPECT_FALSE(second.held());
    EXPECT_EQ(1, otherProcessTakes("a.lock"));
    // The refused attempt leaves second usable: it takes b.lock while first still holds a.lock.
    EXPECT_EQ(FileLock::Outcome::Taken, second.tryLock("b.lock")) << "another file is another lock";

    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_EQ(0, otherProcessTakes("a.lock"));
    {
        FileLock scoped;
        ASSERT_EQ(FileLock::Outcome::Taken, scoped.tryLock("a.lock"));
        EXPECT_EQ(1, otherProcessTakes("a.lock"));
    }
    EXPECT_EQ(0, otherProcessTakes("a.lock")) << "let go when it goes";
}

// A process that ends without letting go, as a killed replay does, leaves the lock free.
TEST(FileLockTest, AProcessThatDiesLetsGo)
{
    TempWorkDir dir;
    const pid_t child = fork();
    if (child == 0) {
        FileLock held;
        // Exiting normally makes WIFSIGNALED false in the parent, so a lock that was never taken
        // cannot pass as one let go by death.
        if (held.tryLock("a.lock") != FileLock::Outcome::Taken)
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    FileLock after;
    EXPECT_EQ(FileLock::Outcome::Taken, after.tryLock("a.lock"));
}

TEST(FileLockTest, AFileThatCannotBeMadeIsNoLock)
{
    TempWorkDir dir;
    FileLock lock;
    EXPECT_EQ(FileLock::Outcome::Unavailable, lock.tryLock("missing/folder/a.lock"));
    EXPECT_FALSE(lock.held());
}

}  // namespace
