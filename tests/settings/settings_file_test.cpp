// The settings file seen from outside the process: special files in its place, a full
// file system, a size limit, links and a file the player may not read. Each case runs
// in a child process, so a hang, a crash or a limit stays there and is reported.
#include "settings/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Far beyond any honest load or save of a small file, so only a hang trips it.
const int HANG_MILLISECONDS = 5000;
const char* const NOBODY_UID_NOTE = "runs as an unprivileged user, since root reads every file";

struct ChildResult {
    bool finished = false;  // within the time
    int status = 0;
    std::string err;  // what it wrote on stderr
    bool exitedWith(int code) const
    {
        return finished && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }
};

// Runs `body` in a child whose stderr is caught; its return value is the exit code.
ChildResult inChild(const std::function<int()>& body)
{
    ChildResult result;
    int ends[2];
    if (pipe(ends) != 0)
        return result;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        // Reading /dev/zero without a bound must not take the machine's memory with it.
        const rlimit memory{1UL << 30, 1UL << 30};
        setrlimit(RLIMIT_AS, &memory);
        _exit(body());
    }
    close(ends[1]);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(HANG_MILLISECONDS);
    char chunk[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd end{ends[0], POLLIN, 0};
        if (left <= 0 || poll(&end, 1, static_cast<int>(left)) == 0)
            break;
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got <= 0) {
            result.finished = true;
            break;
        }
        result.err.append(chunk, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    if (!result.finished)
        kill(child, SIGKILL);
    waitpid(child, &result.status, 0);
    return result;
}

std::string readAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    const std::string command = "ls -A '" + dir + "'";
    FILE* list = popen(command.c_str(), "r");
    char line[4096];
    while (list && std::fgets(line, sizeof line, list)) {
        std::string name = line;
        name.pop_back();
        names.push_back(name);
    }
    if (list)
        pclose(list);
    return names;
}

int lineCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// Loads into fresh settings and reports them in the exit code: 0 for the defaults.
int loadAndCompareWithDefaults()
{
    Settings settings;
    settings.rims[0] = 0;
    loadSettings("darts.ini", settings);
    const Settings defaults;
    for (int i = 0; i < 6; ++i) {
        if (settings.rims[i] != defaults.rims[i])
            return 2;
    }
    return settings.w == defaults.w && settings.maxPoints == defaults.maxPoints ? 0 : 3;
}

// A player's file that lacks most keys, so that a save must add lines to it.
const std::string PLAYERS_FILE = "# my settings\n[GAME]\nmaxPoints = 701\n[BOARD]\nrim6 = 90\n";

int chooseAndSave()
{
    Settings settings;
    loadSettings("darts.ini", settings);
    settings.maxPoints = 301;
    return saveSettings("darts.ini", settings).ok() ? 0 : 1;
}

struct SpecialFile {
    const char* label;
    std::function<void()> make;
};

}  // namespace

// Anything but a regular file of a sane size reads as no file and is left alone: nothing
// hangs, nothing floods memory, and the save keeps its hands off it.
TEST(SettingsFile, anythingButASmallRegularFileReadsAsMissingAndIsLeftAlone)
{
    startHeadless();
    const SpecialFile cases[] = {
        {"a FIFO", [] { ASSERT_EQ(0, mkfifo("darts.ini", 0600)); }},
        {"a link to /dev/zero", [] { ASSERT_EQ(0, symlink("/dev/zero", "darts.ini")); }},
        {"a link to /dev/urandom", [] { ASSERT_EQ(0, symlink("/dev/urandom", "darts.ini")); }},
        {"a directory", [] { ASSERT_EQ(0, mkdir("darts.ini", 0700)); }},
        {"a sparse file of 1 GiB",
         [] {
             const int fd = open("darts.ini", O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(0, ftruncate(fd, 1L << 30));
             ASSERT_EQ(1, pwrite(fd, "\n", 1, (1L << 30) - 1));
             close(fd);
         }},
        {"a real file just above the bound",
         [] {
             std::ofstream out("darts.ini", std::ios::binary);
             out << "[BOARD]\nrim1 = 1\n" << std::string(MAX_SETTINGS_BYTES, '#') << "\n";
         }},
    };
    for (const SpecialFile& c : cases) {
        SCOPED_TRACE(c.label);
        TempWorkDir dir;
        c.make();
        struct stat before;
        ASSERT_EQ(0, lstat("darts.ini", &before));

        const ChildResult loaded = inChild(loadAndCompareWithDefaults);
        EXPECT_TRUE(loaded.finished) << "loading hung";
        EXPECT_TRUE(loaded.exitedWith(0)) << "status " << loaded.status;

        const ChildResult saved = inChild(chooseAndSave);
        EXPECT_TRUE(saved.exitedWith(1)) << "status " << saved.status;
        EXPECT_EQ(1, lineCount(saved.err)) << saved.err;
        struct stat after;
        ASSERT_EQ(0, lstat("darts.ini", &after));
        EXPECT_EQ(before.st_mode, after.st_mode);
        EXPECT_EQ(before.st_size, after.st_size);
        EXPECT_EQ(before.st_ino, after.st_ino);
        EXPECT_EQ(std::vector<std::string>{"darts.ini"}, entries(dir.path()));
    }
}

// A save that cannot complete leaves the old file byte for byte and no other file, says
// so in one line, and the process goes on (a size limit does not kill it).
TEST(SettingsFile, aSaveThatCannotCompleteLeavesTheOldFileWhole)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("darts.ini", PLAYERS_FILE);
    const ChildResult limited = inChild([] {
        const rlimit size{40, 40};
        setrlimit(RLIMIT_FSIZE, &size);
        return chooseAndSave();
    });
    EXPECT_TRUE(limited.exitedWith(1)) << "status " << limited.status;
    EXPECT_EQ(1, lineCount(limited.err)) << limited.err;
    EXPECT_NE(std::string::npos, limited.err.find("darts.ini")) << limited.err;
    EXPECT_EQ(PLAYERS_FILE, dir.read("darts.ini"));
    EXPECT_EQ(std::vector<std::string>{"darts.ini"}, entries(dir.path()));
}

TEST(SettingsFile, aFullFileSystemLeavesTheOldFileWhole)
{
    startHeadless();
    TempWorkDir dir;
    // A file system of its own, in a mount namespace of its own, filled to the brim.
    const ChildResult full = inChild([&dir] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            return 77;
        if (chdir("/") != 0 || chdir(dir.path().c_str()) != 0)
            return 4;
        {
            std::ofstream out("darts.ini", std::ios::binary);
            out << PLAYERS_FILE;
        }
        {
            std::ofstream filler("filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size()))
                filler.flush();
        }
        const int saved = chooseAndSave();
        const bool whole = readAll("darts.ini") == PLAYERS_FILE;
        unlink("filler");
        const bool alone = entries(".") == std::vector<std::string>{"darts.ini"};
        return saved == 1 && whole && alone ? 0 : 5;
    });
    if (full.exitedWith(77))
        GTEST_SKIP() << "no private mounts here (needs CAP_SYS_ADMIN)";
    EXPECT_TRUE(full.exitedWith(0)) << "status " << full.status << ": " << full.err;
    EXPECT_EQ(1, lineCount(full.err)) << full.err;
}

// A link is followed: its target gets the new settings, the link stays a link, and a
// link that points nowhere yet creates its target.
TEST(SettingsFile, aLinkedFileIsUpdatedThroughItsLink)
{
    startHeadless();
    struct Case {
        const char* label;
        bool targetExists;
    };
    for (const Case& c : {Case{"a link to the file", true}, Case{"a dangling link", false}}) {
        SCOPED_TRACE(c.label);
        TempWorkDir dir;
        ASSERT_EQ(0, mkdir("real", 0700));
        if (c.targetExists)
            dir.write("real/mine.ini", PLAYERS_FILE);
        ASSERT_EQ(0, symlink("real/mine.ini", "darts.ini"));
        const ChildResult saved = inChild(chooseAndSave);
        EXPECT_TRUE(saved.exitedWith(0)) << saved.err;
        struct stat link;
        ASSERT_EQ(0, lstat("darts.ini", &link));
        EXPECT_TRUE(S_ISLNK(link.st_mode));
        const std::string text = dir.read("real/mine.ini");
        EXPECT_NE(std::string::npos, text.find("maxPoints = 301")) << text;
        EXPECT_EQ(c.targetExists, text.find("# my settings") != std::string::npos) << text;
        EXPECT_EQ(std::vector<std::string>{"mine.ini"}, entries(dir.path() + "/real"));
    }
}

// A file the player may not read is never replaced by the defaults.
TEST(SettingsFile, aFileThePlayerCannotReadIsNeverOverwritten)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("darts.ini", PLAYERS_FILE);
    ASSERT_EQ(0, chmod("darts.ini", 0));
    // The directory is the player's to write in; only the file is out of reach.
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0777));
    const ChildResult saved = inChild([] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 77;
        return chooseAndSave();
    });
    ASSERT_FALSE(saved.exitedWith(77)) << NOBODY_UID_NOTE;
    EXPECT_TRUE(saved.exitedWith(1)) << saved.err;
    EXPECT_EQ(1, lineCount(saved.err)) << saved.err;
    EXPECT_EQ(PLAYERS_FILE, dir.read("darts.ini"));
    struct stat after;
    ASSERT_EQ(0, stat("darts.ini", &after));
    EXPECT_EQ(0u, after.st_mode & 07777);
    EXPECT_EQ(std::vector<std::string>{"darts.ini"}, entries(dir.path()));
}

// A save keeps the permissions the player gave the file.
TEST(SettingsFile, aSaveKeepsTheFilesPermissions)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("darts.ini", PLAYERS_FILE);
    ASSERT_EQ(0, chmod("darts.ini", 0640));
    const ChildResult saved = inChild(chooseAndSave);
    EXPECT_TRUE(saved.exitedWith(0)) << saved.err;
    struct stat after;
    ASSERT_EQ(0, stat("darts.ini", &after));
    EXPECT_EQ(0640u, after.st_mode & 07777);
}
