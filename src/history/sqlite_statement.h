#pragma once

#include "result/status.h"

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised by its owner.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Failed with the library's message when the text does not prepare.
    Status prepare(sqlite3* db, const char* sql);
    void finalize();
    sqlite3_stmt* get() const { return statement; }

    // Runs it to the end and resets it for the next use; failed with the message on error.
    Status run();

private:
    sqlite3_stmt* statement = nullptr;
};
