/*
 * Wraps the life of one SQLite statement, from preparing through running to finalising.
 */
#include "history/sqlite_statement.h"

#include <sqlite3.h>

SqliteStatement::~SqliteStatement()
{
    finalize();
}

void SqliteStatement::finalize()
{
    // SQLite ignores a null statement here, so repeated calls do no harm.
    sqlite3_finalize(statement);
    statement = nullptr;
}

bool SqliteStatement::prepare(sqlite3* db, const char* sql, std::string& error)
{
    finalize();
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

bool SqliteStatement::run(std::string& error)
{
    // Starting from SQLITE_ROW forces the first step; rows returned are discarded.
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}
