#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised by its owner.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False with the library's message when the text does not prepare.
    bool prepare(sqlite3* db, const char* sql, std::string& error);
    void finalize();
    sqlite3_stmt* get() const { return statement; }

    // Runs it to the end and resets it for the next use; false with the message on error.
    bool run(std::string& error);

private:
    sqlite3_stmt* statement = nullptr;
};
