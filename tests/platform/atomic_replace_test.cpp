// Whatever lies under the name a file is written to: only a regular file or a new name is
// replaced, all or nothing; the rest is left exactly as it was and said in one line.
#include "platform/atomic_replace.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

#include "platform/regular_file.h"
#include "support/headless.h"

namespace {

const std::string OLD = "old bytes\n";
const std::string NEW = "new bytes, more of them\n";

std::set<std::string> entries(const std::string& dir)
{
    std::set<std::string> names;
    DIR* listing = opendir(dir.c_str());
    while (const dirent* e = listing ? readdir(listing) : nullptr) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.insert(name);
    }
    if (listing)
        closedir(listing);
    return names;
}

mode_t typeOf(const char* name)
{
    struct stat info;
    return lstat(name, &info) == 0 ? info.st_mode & S_IFMT : 0;
}

struct Case {
    const char* what;
    std::function<bool(TempWorkDir&)> make;  // false: cannot be made here (skipped)
    bool followLink;                         // write to finalTarget of the name, as the game does
    LinkAtPath links;
    bool replaced;
    mode_t typeAfter;        // of "out" itself, afterwards
    const char* targetKeeps; // a file that must still hold OLD, or null
    const char* said;        // a part of the one-line error, or null
};

const Case CASES[] = {
    {"a new name", [](TempWorkDir&) { return true; }, true, LinkAtPath::Refuse, true, S_IFREG,
     nullptr, nullptr},
    {"a regular file", [](TempWorkDir& d) { d.write("out", OLD); return true; }, true,
     LinkAtPath::Refuse, true, S_IFREG, nullptr, nullptr},
    {"a FIFO", [](TempWorkDir&) { return mkfifo("out", 0600) == 0; }, true, LinkAtPath::Refuse,
     false, S_IFIFO, nullptr, "not a regular file"},
    {"a link to a FIFO",
     [](TempWorkDir&) { return mkfifo("fifo", 0600) == 0 && symlink("fifo", "out") == 0; }, true,
     LinkAtPath::Refuse, false, S_IFLNK, nullptr, "not a regular file"},
    {"a device node",
     [](TempWorkDir&) { return mknod("out", S_IFCHR | 0666, makedev(1, 3)) == 0; }, true,
     LinkAtPath::Refuse, false, S_IFCHR, nullptr, "not a regular file"},
    {"a directory", [](TempWorkDir&) { return mkdir("out", 0700) == 0; }, true,
     LinkAtPath::Refuse, false, S_IFDIR, nullptr, "not a regular file"},
    {"a read-only file",
     [](TempWorkDir& d) {
         d.write("out", OLD);
         return chmod("out", 0444) == 0;
     },
     true, LinkAtPath::Refuse, false, S_IFREG, "out", "read-only"},
    {"a link followed to its target",
     [](TempWorkDir& d) {
         d.write("target", OLD);
         return symlink("target", "out") == 0;
     },
     true, LinkAtPath::Refuse, true, S_IFLNK, nullptr, nullptr},
    {"a link of the game's own file, replaced and its target untouched",
     [](TempWorkDir& d) {
         d.write("target", OLD);
         return symlink("target", "out") == 0;
     },
     false, LinkAtPath::ReplaceLink, true, S_IFREG, "target", nullptr},
};

}  // namespace

TEST(ReplaceFile, OnlyARegularFileOrANewNameIsReplaced)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        if (!c.make(dir)) {
            std::printf("skipped \"%s\": cannot be made here\n", c.what);
            continue;
        }
        const std::set<std::string> before = entries(dir.path());
        const std::string path = dir.path() + "/out";
        const Status done = replaceFile(c.followLink ? finalTarget(path) : path, NEW, c.links);
        const std::string& error = done.error();
        EXPECT_EQ(c.replaced, done.ok()) << error;
        EXPECT_EQ(c.typeAfter, typeOf("out"));
        if (c.replaced) {
            EXPECT_EQ(NEW, dir.read("out"));
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_NE(std::string::npos, error.find(c.said)) << error;
            EXPECT_EQ(std::string::npos, error.find('\n')) << error;
        }
        if (c.targetKeeps) {
            EXPECT_EQ(OLD, dir.read(c.targetKeeps));
        }
        std::set<std::string> expected = before;
        expected.insert("out");
        EXPECT_EQ(expected, entries(dir.path())) << "nothing left behind, nothing removed";
    }
}

// A write that runs out of room (a size limit stands in for a full disk, for root too)
// keeps the old file byte for byte and leaves no other file.
TEST(ReplaceFile, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    TempWorkDir dir;
    dir.write("out", OLD);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit size{16, 16};
        setrlimit(RLIMIT_FSIZE, &size);
        const Status done = replaceFile(dir.path() + "/out", NEW + NEW);
        _exit(!done.ok() && done.error().find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(OLD, dir.read("out"));
    EXPECT_EQ(std::set<std::string>{"out"}, entries(dir.path()));
}

// What lies under a name is told without opening it, so a FIFO cannot block the caller.
TEST(FileKind, ToldWithoutOpening)
{
    TempWorkDir dir;
    dir.write("file", OLD);
    ASSERT_EQ(0, mkfifo("fifo", 0600));
    ASSERT_EQ(0, symlink("file", "link"));
    ASSERT_EQ(0, symlink("nowhere", "dangling"));
    ASSERT_EQ(0, symlink("fifo", "link-to-fifo"));
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {{"file", FileKind::Regular},      {"link", FileKind::Regular},
                 {"missing", FileKind::Missing},   {"dangling", FileKind::Missing},
                 {"fifo", FileKind::Other},        {"link-to-fifo", FileKind::Other},
                 {".", FileKind::Other},           {"file/below", FileKind::Missing}};
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, fileKindOf(c.name)) << c.name;
}
