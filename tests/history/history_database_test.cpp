#include "history/history_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "history/history_fixture.h"

namespace {

using HistoryDatabaseRemove = HistoryFixture;

// Whether the history at `path` has the table a test made in it.
bool hasOwnTable(HistoryDatabase& db)
{
    sqlite3_stmt* s = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db.handle(), "SELECT 1 FROM sqlite_master WHERE name = 'kept'", -1, &s,
                           nullptr) == SQLITE_OK)
        found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

// A history with something in it, and the library's files beside it, is gone: the next
// open starts it afresh.
TEST_F(HistoryDatabaseRemove, TheHistoryAndItsCompanionsGoAndTheNextStartsEmpty)
{
    {
        HistoryDatabase db;
        ASSERT_TRUE(db.open(path, HistoryDatabase::Access::ReadWrite).ok());
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db.handle(), "CREATE TABLE kept (x)", nullptr,
                                          nullptr, nullptr));
        ASSERT_TRUE(hasOwnTable(db));
    }
    std::ofstream(path + "-wal") << "left by a killed game";
    std::ofstream(path + "-journal") << "and by another";
    ASSERT_TRUE(HistoryDatabase::remove(path).ok());
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
    HistoryDatabase db;
    ASSERT_TRUE(db.open(path, HistoryDatabase::Access::ReadWrite).ok());
    EXPECT_FALSE(hasOwnTable(db));
    EXPECT_TRUE(HistoryDatabase::remove(root + "/nothing/here.sqlite3").ok()) << "nothing to remove";
}

// Something else under one of the names is no history to throw away: it is refused, and
// nothing of the history beside it goes either.
TEST_F(HistoryDatabaseRemove, AnythingButRegularFilesIsRefusedAndKept)
{
    for (const char* suffix : {"", "-wal"}) {
        SCOPED_TRACE(suffix);
        const std::string other = path + suffix;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path + "-shm") << "kept";
        ASSERT_EQ(0, mkfifo(other.c_str(), 0600));
        EXPECT_FALSE(HistoryDatabase::remove(path).ok());
        EXPECT_TRUE(std::filesystem::exists(other));
        EXPECT_TRUE(std::filesystem::exists(path + "-shm"));
        std::filesystem::remove(other);
        std::filesystem::remove(path + "-shm");
    }
}

}  // namespace
