#include "history/sqlite_statement.h"

#include <sqlite3.h>

#include "history/history_problem.h"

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

Status SqliteStatement::prepare(sqlite3* db, const char* sql)
{
    finalize();
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
        return {};
    return Failure{HistoryProblems::message(db)};
}

Status SqliteStatement::run()
{
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    // Reset first: it leaves the step's error on the connection, where the caller may
    // ask what kind it was.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        return Failure{HistoryProblems::message(sqlite3_db_handle(statement))};
    return {};
}
