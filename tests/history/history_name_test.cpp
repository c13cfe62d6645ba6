/*
 * Checks the names under which players enter the history and the paths of the history and replay
 * files. Each test compares plain function results with literal values and opens no database. The
 * path tests steer the functions through environment variables of the whole process, so they save
 * the old values first and put them back after their loop.
 */
#include "history/history_name.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "text/shown_name.h"

namespace {

// One call of historyName and its result; computerLevel 0 means that no computer plays.
struct NameCase {
    int player;
    int computerLevel;
    const char* given;
    const char* recorded;
};

TEST(HistoryName, PeopleByNameTheComputerByLevel)
{
    // The level replaces the name for player 1 alone: with level 3, player 0 stays "Ann" while
    // player 1 becomes "Computer 3", whatever name was given.
    const NameCase cases[] = {
        {0, 0, "Player 1", "Player 1"},   {1, 0, "Player 2", "Player 2"}, {0, 3, "Ann", "Ann"},
        {1, 3, "Player 2", "Computer 3"}, {1, 5, "Bob", "Computer 5"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(historyName(c.player, c.computerLevel, c.given), c.recorded);
}

TEST(HistoryName, AnOnlineOpponentByNameMarkedAndWithinTheLimit)
{
    EXPECT_EQ("Bob (online)", onlineHistoryName("Bob"));
    // The name gives way, not the mark: " (online)" takes 9 characters, so 31 of the 60 remain and
    // the whole is 40.
    const std::string recorded = onlineHistoryName(std::string(60, 'x'));
    EXPECT_EQ(ShownName::MOST_CHARACTERS, recorded.size());
    EXPECT_EQ(std::string(31, 'x') + " (online)", recorded);
    // Cut between characters, never inside one.
    EXPECT_EQ(std::string(30, 'x') + "\xc3\xa9 (online)",
              onlineHistoryName(std::string(30, 'x') + "\xc3\xa9\xc3\xa9\xc3\xa9"));
}

struct PathCase {
    const char* data;  // nullptr: unset
    const char* home;
    const char* path;
};

TEST(HistoryName, PathFollowsTheDataDirectory)
{
    // An empty or relative XDG_DATA_HOME counts as unset, and the path falls back to .local/share
    // under HOME.
    const PathCase cases[] = {
        {"/x/data", "/home/ann", "/x/data/tarvelin/history.sqlite3"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tarvelin/history.sqlite3"},
        {"", "/home/ann", "/home/ann/.local/share/tarvelin/history.sqlite3"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tarvelin/history.sqlite3"},
    };
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned; the old pointer then tells only
    // whether the variable was set.
    const std::string savedData = oldData ? oldData : "";
    const std::string savedHome = oldHome ? oldHome : "";
    for (const PathCase& c : cases) {
        if (c.data)
            setenv("XDG_DATA_HOME", c.data, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // EXPECT, not ASSERT: a mismatch must not leave the test before the environment is
        // restored.
        EXPECT_EQ(historyPath(), c.path);
    }
    if (oldData)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

// A replay's rows are the cache's, never beside the player's history whatever the data
// directory says.
TEST(HistoryName, ReplayPathFollowsTheCacheDirectory)
{
    const struct {
        const char* cache;  // nullptr: unset
        const char* path;
    } cases[] = {
        {"/x/cache", "/x/cache/tarvelin/replay-history.sqlite3"},
        {nullptr, "/home/ann/.cache/tarvelin/replay-history.sqlite3"},
        {"relative/cache", "/home/ann/.cache/tarvelin/replay-history.sqlite3"},
    };
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedCache = oldCache ? oldCache : "";
    const std::string savedHome = oldHome ? oldHome : "";
    // The data directory equals the first case's cache directory, so there the two paths differ by
    // file name alone.
    setenv("XDG_DATA_HOME", "/x/cache", 1);
    for (const auto& c : cases) {
        if (c.cache)
            setenv("XDG_CACHE_HOME", c.cache, 1);
        else
            unsetenv("XDG_CACHE_HOME");
        setenv("HOME", "/home/ann", 1);
        EXPECT_EQ(c.path, replayHistoryPath());
        EXPECT_NE(historyPath(), replayHistoryPath());
    }
    unsetenv("XDG_DATA_HOME");
    if (oldCache)
        setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
