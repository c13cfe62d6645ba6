#include "settings/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/headless.h"

namespace {

// Five seconds: far beyond any honest read of a small file, so only a hang trips it.
const int hangMilliseconds = 5000;

const std::string badUtf8 = "\xfd\xbf\xbf\xbf\xbf\xbf";
const std::string latin1 = "\xe9";

// A file whose every key differs from the compiled-in values.
std::string goodFile(const std::string& afterW, const std::string& afterMaxPoints)
{
    return "[GENERAL]\nw = 800\n" + afterW +
           "h = 600\nbpp = 16\nfullscreen = 1\nfps = 60\n"
           "[GAME]\ndifficulty = 3\nmaxPoints = 301\n" +
           afterMaxPoints +
           "doubleIn = 1\ndoubleOut = 1\n"
           "[BOARD]\nrim1 = 4\nrim2 = 8\nrim3 = 50\nrim4 = 55\nrim5 = 90\nrim6 = 95\n";
}

Settings goodValues()
{
    Settings s;
    s.w = 800;
    s.h = 600;
    s.bpp = 16;
    s.fullscreen = 1;
    s.fps = 60;
    s.difficulty = 3;
    s.maxPoints = 301;
    s.doubleIn = 1;
    s.doubleOut = 1;
    const int rims[6] = {4, 8, 50, 55, 90, 95};
    for (int i = 0; i < 6; ++i)
        s.rims[i] = rims[i];
    return s;
}

// Loads `input` from fresh settings in a child process, then saves them to `output`.
// A child, so that a parser that never returns can be stopped and reported.
bool loadInChild(const char* input, const char* output, Settings& loaded)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Settings settings;
        loadSettings(input, settings);
        // What a save does with the file is the test's to look at, not what it says.
        if (output)
            (void)saveSettings(output, settings);
        const bool sent = write(channel[1], &settings, sizeof settings) == sizeof settings;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    int status = 0;
    bool finished = false;
    for (int waited = 0; waited < hangMilliseconds && !finished; ++waited) {
        finished = waitpid(child, &status, WNOHANG) == child;
        if (!finished)
            pauseOneMillisecond();
    }
    if (!finished) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const bool received = finished && read(channel[0], &loaded, sizeof loaded) == sizeof loaded;
    close(channel[0]);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void expectSame(const Settings& want, const Settings& got)
{
    EXPECT_EQ(want.w, got.w);
    EXPECT_EQ(want.h, got.h);
    EXPECT_EQ(want.bpp, got.bpp);
    EXPECT_EQ(want.fullscreen, got.fullscreen);
    EXPECT_EQ(want.fps, got.fps);
    EXPECT_EQ(want.difficulty, got.difficulty);
    EXPECT_EQ(want.maxPoints, got.maxPoints);
    EXPECT_EQ(want.doubleIn, got.doubleIn);
    EXPECT_EQ(want.doubleOut, got.doubleOut);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(want.rims[i], got.rims[i]) << "rim" << i + 1;
}

struct Case {
    std::string label;
    std::string file;
    Settings expected;
};

std::vector<Case> cases()
{
    const Settings good = goodValues();
    Settings wLost = good;
    wLost.w = Settings().w;
    Settings maxPointsLost = good;
    maxPointsLost.maxPoints = Settings().maxPoints;

    return {
        {"a line of bytes that are not UTF-8", goodFile(badUtf8 + "\n", badUtf8 + "\n"), good},
        {"a comment ending in a Latin-1 byte",
         goodFile("# caf" + latin1 + "\n", "; na" + latin1 + "ve\n"), good},
        {"a Latin-1 byte ending a key's own line",
         "[GENERAL]\nw = 800" + latin1 + "\n" + goodFile("", "").substr(18), wLost},
        {"bad bytes inside a key name",
         goodFile("", "").replace(goodFile("", "").find("maxPoints"), 9, "maxPoints" + badUtf8),
         maxPointsLost},
        {"bad bytes at the end without a newline", goodFile("", "") + badUtf8, good},
        // 0x80 stops the library's parser for good, so it is the one that shows the masking.
        {"a lone 0x80 before most keys", goodFile("\x80\n", ""), good},
        {"every byte from 0x80 up on a line",
         goodFile(
             [] {
                 std::string all;
                 for (int b = 128; b < 256; ++b)
                     all += char(b);
                 return all + "\n";
             }(),
             ""),
         good},
    };
}

}  // namespace

// Stray bytes cost at most the key they stand in; nothing hangs, no other key is lost,
// and the file written back reads as the same settings.
TEST(SettingsBytes, strayBytesNeitherHangNorLoseTheKeysAround)
{
    startHeadless();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        TempWorkDir dir;
        dir.write("darts.ini", c.file);

        Settings loaded;
        ASSERT_TRUE(loadInChild("darts.ini", "written.ini", loaded)) << "loading did not finish";
        expectSame(c.expected, loaded);

        Settings reread;
        ASSERT_TRUE(loadInChild("written.ini", nullptr, reread));
        expectSame(loaded, reread);
    }
}
