#include "loading/passed_trials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/headless.h"

namespace {

std::string entry(char c)
{
    // The letters a to d are hex digits and make valid entries; an upper-case B does not.
    return std::string(64, c);
}

std::string numbered(int i)
{
    const char* const hex = "0123456789abcdef";
    return std::string(62, '1') + hex[i / 16] + hex[i % 16];
}

}  // namespace

// Entries survive into the next start; the list keeps the newest when full and reads past
// what does not belong in it.
TEST(PassedTrials, RemembersAcrossStartsAndKeepsTheNewest)
{
    TempWorkDir dir;
    const std::string list = dir.path() + "/cache/tarvelin/passed";
    {
        PassedTrials first(list);
        EXPECT_FALSE(first.contains(entry('a')));
        first.add(entry('a'));
        // Too short and not hex, so it must leave no line in the file read below.
        first.add("not an entry");
        EXPECT_TRUE(first.contains(entry('a')));
    }
    EXPECT_TRUE(PassedTrials(list).contains(entry('a')));
    EXPECT_EQ(entry('a') + "\n", dir.read("cache/tarvelin/passed"));

    dir.write("cache/tarvelin/passed",
              "garbage\n" + entry('b') + "\n" + entry('B') + "\n" + entry('c') + "x\n\n" +
                  entry('d'));
    PassedTrials damaged(list);
    EXPECT_TRUE(damaged.contains(entry('b')));
    EXPECT_TRUE(damaged.contains(entry('d')));
    EXPECT_FALSE(damaged.contains(entry('B')));
    EXPECT_FALSE(damaged.contains(entry('c')));

    // Two read in, then 31 added: the list holds 32, so the oldest read in drops out.
    PassedTrials full(list);
    for (int i = 0; i < 31; ++i)
        full.add(numbered(i));
    PassedTrials reread(list);
    EXPECT_TRUE(reread.contains(numbered(0)));
    EXPECT_TRUE(reread.contains(numbered(30)));
    // The file runs newest first, so b, which stood above d, outlives it: 2 + 31 = 33 is one too
    // many.
    EXPECT_TRUE(reread.contains(entry('b')));
    EXPECT_FALSE(reread.contains(entry('d')));
    reread.add(numbered(31));
    EXPECT_FALSE(PassedTrials(list).contains(entry('b')));
    EXPECT_TRUE(PassedTrials(list).contains(numbered(0)));
}

// Nowhere to write: the list still works for this run, and nothing is made.
TEST(PassedTrials, AnUnwritablePlaceKeepsTheListInMemory)
{
    TempWorkDir dir;
    dir.write("file", "");
    // A regular file stands where a directory is needed, so making the path fails even for root.
    PassedTrials blocked(dir.path() + "/file/tarvelin/passed");
    blocked.add(entry('a'));
    EXPECT_TRUE(blocked.contains(entry('a')));
    struct stat info;
    EXPECT_EQ(0, stat((dir.path() + "/file").c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_FALSE(PassedTrials(dir.path() + "/file/tarvelin/passed").contains(entry('a')));
}

// The list is the game's own: a link in its place gives way to the list, and whatever it
// pointed at is left as it was (before, the link's target was overwritten with hashes).
TEST(PassedTrials, ALinkInTheListsPlaceIsReplacedAndItsTargetKept)
{
    TempWorkDir dir;
    dir.write("precious", "the player's own file\n");
    ASSERT_EQ(0, mkdir((dir.path() + "/cache").c_str(), 0700));
    ASSERT_EQ(0, symlink((dir.path() + "/precious").c_str(), (dir.path() + "/cache/passed").c_str()));
    PassedTrials list(dir.path() + "/cache/passed");
    list.add(entry('a'));
    EXPECT_EQ("the player's own file\n", dir.read("precious"));
    struct stat info;
    ASSERT_EQ(0, lstat((dir.path() + "/cache/passed").c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_TRUE(PassedTrials(dir.path() + "/cache/passed").contains(entry('a')));
}

TEST(PassedTrials, LivesInTheCacheDirectory)
{
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied, since setenv may invalidate what getenv returned.
    const std::string before = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CACHE_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ("/tmp/somewhere/tarvelin/passed-datafile-checks", PassedTrials::defaultPath());
    // A relative value is passed over in favour of HOME.
    setenv("XDG_CACHE_HOME", "relative", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ("/home/player/.cache/tarvelin/passed-datafile-checks", PassedTrials::defaultPath());
    setenv("HOME", home.c_str(), 1);
    if (saved)
        setenv("XDG_CACHE_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}
