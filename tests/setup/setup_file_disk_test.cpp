// setup.ini on disk: where it lives, written all or nothing, and what is not a regular file
// of a small size in its place.
#include "setup/setup_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/headless.h"

namespace {

// Points XDG_CONFIG_HOME at a folder inside a temporary directory for the length of one test, so
// the player's real setup.ini is neither read nor written.
class SetupFileDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // An unset variable and an empty one are different states, so whether it existed is kept
        // apart from its text; TearDown needs both to put the environment back.
        hadConfig = old != nullptr;
        if (old)
            oldConfig = old;
        // The fixture only names this folder and does not create it, so the first save has to work
        // where no tarvelin folder was made beforehand.
        setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    TempWorkDir dir;
    bool hadConfig = false;
    std::string oldConfig;
};

TEST_F(SetupFileDiskTest, SavedInTheConfigurationFolderAndLoadedBack)
{
    const std::string path = SetupFile::defaultPath();
    EXPECT_EQ(dir.path() + "/config/tarvelin/setup.ini", path);
    EXPECT_EQ(MatchSetup(), SetupFile::load(path)) << "no file: the defaults";
    MatchSetup setup;
    setup.players[1].computer = true;
    setup.players[0].name = "Ann";
    const Status first = SetupFile::save(path, setup);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(setup, SetupFile::load(path));
    // The player's own lines survive the next save.
    dir.write("config/tarvelin/setup.ini", dir.read("config/tarvelin/setup.ini") + "mine = 1\n");
    // The setup changes between the saves, so the second one must rewrite a key while it carries
    // the added line over.
    setup.hints = true;
    const Status second = SetupFile::save(path, setup);
    ASSERT_TRUE(second.ok()) << second.error();
    const std::string text = dir.read("config/tarvelin/setup.ini");
    EXPECT_NE(std::string::npos, text.find("\nmine = 1\n"));
    EXPECT_EQ(setup, SetupFile::load(path));
}

TEST_F(SetupFileDiskTest, WhatIsNoSmallRegularFileReadsAsTheDefaultsAndIsKept)
{
    const std::string folder = dir.path() + "/config/tarvelin";
    // This save is here for its side effect: it makes the folder that mkfifo needs below.
    const Status saved = SetupFile::save(folder + "/setup.ini", MatchSetup());
    ASSERT_TRUE(saved.ok()) << saved.error();

    const std::string fifo = folder + "/fifo.ini";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ(MatchSetup(), SetupFile::load(fifo)) << "a FIFO neither blocks nor reads";
    MatchSetup setup;
    setup.stats = true;
    const Status refused = SetupFile::save(fifo, setup);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().empty());
    struct stat info {};
    ASSERT_EQ(0, stat(fifo.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "kept as it is";

    // Past the bound the file is not read at all, the setup in it included.
    const std::string big = "[setup]\nstats = 1\n" + std::string(SetupFile::MOST_BYTES, '#');
    // The two lines before the filler take 18 bytes, so the file ends 18 bytes past MOST_BYTES. If
    // it were read, stats would come back as 1 and differ from the defaults.
    dir.write("big.ini", big);
    EXPECT_EQ(MatchSetup(), SetupFile::load(dir.path() + "/big.ini"));
    dir.write("small.ini", "[setup]\nstats = 1\n");
    // The same two lines without the filler are read, which shows that the size alone made the
    // difference; setup still has stats set from the FIFO part.
    EXPECT_EQ(setup, SetupFile::load(dir.path() + "/small.ini"));
}

TEST_F(SetupFileDiskTest, WithoutAConfigurationFolderNothingIsSaved)
{
    // An empty path stands for having no configuration folder: saving fails with a message, while
    // loading gives the defaults.
    const Status refused = SetupFile::save("", MatchSetup());
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(MatchSetup(), SetupFile::load(""));
}

}  // namespace
