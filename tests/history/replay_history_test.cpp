/*
 * Checks how ReplayHistory names its files and how take picks one. A successful take holds a
 * numbered file until the object is destroyed or its process ends, and a later take gets the
 * lowest number not held. A failed take returns the reason and leaves the path empty and the
 * number 0.
 */
#include "history/replay_history.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>

#include "support/headless.h"

namespace {

TEST(ReplayHistoryTest, TheFilesAreNumberedFromTheSecond)
{
    // The number goes in before the extension, or at the end of a name that has none; 1 leaves the
    // name as it is.
    const struct {
        const char* first;
        int k;
        const char* name;
    } cases[] = {
        {"/c/tarvelin/replay-history.sqlite3", 1, "/c/tarvelin/replay-history.sqlite3"},
        {"/c/tarvelin/replay-history.sqlite3", 2, "/c/tarvelin/replay-history-2.sqlite3"},
        {"/c/tarvelin/replay-history.sqlite3", 8, "/c/tarvelin/replay-history-8.sqlite3"},
        {"/c/replays", 3, "/c/replays-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, ReplayHistory::numbered(c.first, c.k)) << c.first << " " << c.k;
}

// Each replay at once has a file of its own, the first free one, up to the bound; one that
// ends frees its file for the next, and the folder is made when missing.
TEST(ReplayHistoryTest, EachReplayAtOnceTakesTheFirstFreeFile)
{
    TempWorkDir dir;
    const std::string first = dir.path() + "/cache/tarvelin/replay-history.sqlite3";
    // The pointers keep the files held: destroying an element is what gives its file back.
    std::array<std::unique_ptr<ReplayHistory>, ReplayHistory::MOST_AT_ONCE> running;
    for (int k = 1; k <= ReplayHistory::MOST_AT_ONCE; ++k) {
        running[k - 1] = std::make_unique<ReplayHistory>();
        ASSERT_TRUE(running[k - 1]->take(first).ok()) << k;
        EXPECT_EQ(running[k - 1]->number(), k);
        EXPECT_EQ(running[k - 1]->path(), ReplayHistory::numbered(first, k));
    }
    ReplayHistory oneTooMany;
    const Status none = oneTooMany.take(first);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "every replay history is another replay's (8 at once at most)");
    EXPECT_EQ(oneTooMany.path(), "");
    EXPECT_EQ(oneTooMany.number(), 0);

    // Index 2 holds number 3. Numbers 1, 2 and 4 to 8 are still held, so the next take must land
    // in the gap.
    running[2].reset();
    ReplayHistory next;
    ASSERT_TRUE(next.take(first).ok());
    EXPECT_EQ(next.number(), 3);
}

// The file another process's replay holds is passed over.
TEST(ReplayHistoryTest, AnotherProcesssFileIsPassedOver)
{
    TempWorkDir dir;
    const std::string first = dir.path() + "/replay-history.sqlite3";
    // The child reports on `ready` which file it took, and waits on `done` until the parent has
    // finished its own take. Both pipes must exist before the fork to be shared.
    int ready[2];
    int done[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(done));
    const pid_t child = fork();
    if (child == 0) {
        ReplayHistory theirs;
        // A failure is sent as 'x', so the parent's read returns either way and the comparison
        // with '1' shows it.
        const char took = theirs.take(first).ok() ? static_cast<char>('0' + theirs.number()) : 'x';
        (void)!write(ready[1], &took, 1);
        char end;
        (void)!read(done[0], &end, 1);
        // _exit runs no destructors, neither that of `theirs` nor that of the child's copy of
        // `dir`, so the file has to come free through the end of the process alone.
        _exit(0);
    }
    char took = 0;
    // Waiting for this byte makes sure the child holds the first file before `ours` tries for it.
    ASSERT_EQ(1, read(ready[0], &took, 1));
    EXPECT_EQ('1', took);
    ReplayHistory ours;
    ASSERT_TRUE(ours.take(first).ok());
    EXPECT_EQ(ours.number(), 2);
    EXPECT_EQ(ours.path(), dir.path() + "/replay-history-2.sqlite3");
    (void)!write(done[1], "x", 1);
    waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);

    // `ours` still holds number 2, and waitpid has made sure the child is gone, so number 1 is the
    // first free.
    ReplayHistory alone;
    ASSERT_TRUE(alone.take(first).ok());
    EXPECT_EQ(alone.number(), 1) << "free again once that replay has ended";
}

// Without a place for them, or with a folder that cannot be made, a replay keeps no rows,
// and says why.
TEST(ReplayHistoryTest, NoPlaceIsNoFileAndSaysWhy)
{
    TempWorkDir dir;
    // A plain file stands where the second case needs a folder, so creating that folder fails.
    dir.write("file", "");
    const struct {
        std::string first, says;
    } cases[] = {
        {"", "there is no cache folder to keep a replay's rows in"},
        {dir.path() + "/file/replay-history.sqlite3", "file"},
    };
    for (const auto& c : cases) {
        ReplayHistory none;
        const Status taken = none.take(c.first);
        EXPECT_FALSE(taken.ok()) << c.first;
        EXPECT_NE(taken.error().find(c.says), std::string::npos) << taken.error();
        EXPECT_EQ(none.path(), "");
        EXPECT_EQ(none.number(), 0);
    }
}

}  // namespace
