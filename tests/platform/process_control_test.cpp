/*
 * Runs small bodies through runInChild and checks the outcome for several ways they can end, that
 * waiting does not cost repeated wake-ups, and that a child which could not be created is reported
 * apart from a failed one.
 */
#include "platform/process_control.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

const ChildLimits LIMITS{64UL * 1024 * 1024, 2, 1000};

struct Case {
    std::string label;
    std::function<bool()> body;
    ChildOutcome expected;
};

}  // namespace

TEST(ProcessControl, everyWayAChildCanEndGivesItsOutcome)
{
    const Case cases[] = {
        {"returns true", [] { return true; }, ChildOutcome::Passed},
        {"returns false", [] { return false; }, ChildOutcome::Failed},
        {"crashes",
         [] {
             raise(SIGSEGV);
             return true;
         },
         ChildOutcome::Failed},
        {"aborts", []() -> bool { std::abort(); }, ChildOutcome::Failed},
        {"asks for more memory than allowed",
         [] {
             void* block = std::malloc(512UL * 1024 * 1024);
             // Touching every byte makes the system supply the memory, since malloc may succeed on
             // address space alone; a null block returns false, which also counts as Failed.
             if (block)
                 std::memset(block, 1, 512UL * 1024 * 1024);
             return block != nullptr;
         },
         ChildOutcome::Failed},
        {"never ends",
         [] {
             pause();
             return true;
         },
         ChildOutcome::Failed},
        {"spins",
         [] {
             for (volatile unsigned i = 0;; ++i) {
             }
             return true;
         },
         ChildOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, runInChild(LIMITS, c.body));
    }
}

// The wait sleeps until the child ends instead of looking every millisecond: a child
// that takes a third of a second costs the waiting process a handful of wake-ups.
TEST(ProcessControl, theWaitDoesNotPoll)
{
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(ChildOutcome::Passed, runInChild(LIMITS, [] {
                  usleep(300000);
                  return true;
              }));
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    // ru_nvcsw counts voluntary context switches: a look every millisecond would add about 300
    // over the 300 ms sleep, ten times this bound.
    EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 30);
}

// A child that cannot be made is told apart from one that failed.
TEST(ProcessControl, noChildIsReportedAsSuch)
{
    // The lowered limit and changed user would stay in force for later tests, so a separate
    // process takes them on.
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        // Root is not held by RLIMIT_NPROC, so it is given up first; the group goes before the
        // user, whose loss takes away the right to change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_NPROC, &none);
        _exit(runInChild(LIMITS, [] { return true; }) == ChildOutcome::CouldNotRun ? 0 : 1);
    }
    int status = 0;
    waitpid(tester, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(77, WEXITSTATUS(status)) << "could not become an unprivileged user";
    EXPECT_EQ(0, WEXITSTATUS(status));
}
