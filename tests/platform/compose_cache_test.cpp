/*
 * Runs keepComposeCache against a throwaway folder and checks the XCOMPOSECACHE it leaves and the
 * folder it makes. The environment belongs to the whole process, so SetUp records three variables
 * before a case changes them, and TearDown restores them and then deletes the folder. The table's
 * rows run in one test and share that root, so the loop resets the cache folder and both variables
 * before each call.
 */
#include "platform/compose_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A home of its own for each case, and the variables the case sets put back after it.
class ComposeCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/tarvelin-compose-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        // nullopt keeps a variable that was unset apart from one that was set but empty.
        for (const char* name : {"XCOMPOSECACHE", "XDG_CACHE_HOME", "HOME"})
            saved.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name))
                                                       : std::nullopt);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(ComposeCacheTest, TheCacheGoesToTheGamesCacheFolderUnlessTheUserNamedOne)
{
    const std::string own = root + "/cache/tarvelin/compose";
    const struct {
        const char* what;
        const char* composeCache;  // the user's XCOMPOSECACHE, null when unset
        const char* cacheHome;     // XDG_CACHE_HOME under the case's root, null when unset
        std::string named;         // XCOMPOSECACHE afterwards
        bool made;                 // the game's folder made
    } cases[] = {
        {"nothing set", nullptr, "/cache", own, true},
        {"the user's own folder", "/somewhere/else", "/cache", "/somewhere/else", false},
        {"a cache home that cannot be made", nullptr, "/file/cache", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root + "/cache");
        // A regular file here makes /file/cache impossible to create, even for root, because a
        // path cannot go through a file.
        std::FILE* blocker = std::fopen((root + "/file").c_str(), "w");
        ASSERT_NE(blocker, nullptr);
        std::fclose(blocker);
        if (c.composeCache)
            setenv("XCOMPOSECACHE", c.composeCache, 1);
        else
            unsetenv("XCOMPOSECACHE");
        setenv("XDG_CACHE_HOME", (root + c.cacheHome).c_str(), 1);
        keepComposeCache();
        const char* named = std::getenv("XCOMPOSECACHE");
        // An unset variable reads as empty here, so the third row accepts either.
        EXPECT_EQ(c.named, named ? named : "");
        struct stat info;
        ASSERT_EQ(c.made, stat(own.c_str(), &info) == 0);
        if (c.made) {
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u) << "the user's alone";
        }
    }
}

}  // namespace
