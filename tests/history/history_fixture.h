/*
 * Gives each history test its own data directory, a file that collects the recorder's messages,
 * and ways to read both back. SetUp redirects XDG_DATA_HOME before it asks for the history path;
 * TearDown puts the variable back and deletes the directory.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "history/history_name.h"

// A fresh XDG_DATA_HOME for each test, removed afterwards, and a file for the messages.
class HistoryFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char dir[] = "/tmp/tarvelin-history-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        const char* old = std::getenv("XDG_DATA_HOME");
        // Tells an unset variable from an empty one, so that TearDown can restore either.
        hadOld = old != nullptr;
        if (old)
            oldData = old;
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        // Asked for only after setenv, as the path follows XDG_DATA_HOME.
        path = historyPath();
        messages = std::fopen((root + "/messages").c_str(), "w+");
        ASSERT_NE(messages, nullptr);
    }
    void TearDown() override
    {
        if (messages)
            std::fclose(messages);
        messages = nullptr;
        if (hadOld)
            setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root);
    }

    // Everything written to `messages` so far.
    std::string messageText()
    {
        // Without the flush, text still in the stream's buffer would be missed by the second
        // stream below, which leaves the position of messages alone.
        std::fflush(messages);
        std::string text;
        std::FILE* f = std::fopen((root + "/messages").c_str(), "r");
        for (int c; f && (c = std::fgetc(f)) != EOF;)
            text += static_cast<char>(c);
        if (f)
            std::fclose(f);
        return text;
    }

    // The one number a query gives; -1 when it gives none.
    long long queryNumber(const std::string& sql)
    {
        sqlite3* db = nullptr;
        long long value = -1;
        sqlite3_stmt* s = nullptr;
        // Opened without the create flag, so a missing history gives -1 and is not made by the
        // query.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int64(s, 0);
        // The statement goes first, since sqlite3_close refuses while one is open. Both calls
        // accept null.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }

    std::string root;
    std::string path;
    std::FILE* messages = nullptr;
    bool hadOld = false;
    std::string oldData;
};

// Counts the lines of a text.
inline int lineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}
