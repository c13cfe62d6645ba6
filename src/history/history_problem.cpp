#include "history/history_problem.h"

#include <sqlite3.h>

#include "platform/storage_errors.h"

namespace {

// Out of space, over quota or past a file size limit: all pass once space is freed. The
// library does not keep the system's error on every path; a write that failed for no
// reason it kept is taken as one that found no room, as nearly every failed write is.
bool outOfSpace(sqlite3* db)
{
    const int code = sqlite3_system_errno(db);
    if (code == 0) {
        const int extended = sqlite3_extended_errcode(db);
        return extended == SQLITE_IOERR_WRITE || extended == SQLITE_IOERR_SHMSIZE ||
               extended == SQLITE_IOERR_TRUNCATE || extended == SQLITE_IOERR_FSYNC;
    }
    return isOutOfSpace(code);
}

}  // namespace

HistoryProblem HistoryProblems::of(sqlite3* db)
{
    if (!db)
        return HistoryProblem::Other;
    switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return HistoryProblem::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return HistoryProblem::Busy;
    case SQLITE_FULL:
        return HistoryProblem::Full;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return outOfSpace(db) ? HistoryProblem::Full : HistoryProblem::Other;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return HistoryProblem::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return HistoryProblem::Damaged;
    default:
        return HistoryProblem::Other;
    }
}

std::string HistoryProblems::message(sqlite3* db)
{
    if (!db)
        return "out of memory";
    if (of(db) == HistoryProblem::Full && (sqlite3_extended_errcode(db) & 0xff) != SQLITE_FULL)
        return "the disk is full";
    return sqlite3_errmsg(db);
}

const char* HistoryProblems::shortName(HistoryProblem problem)
{
    switch (problem) {
    case HistoryProblem::None:
        break;
    case HistoryProblem::Busy:
        return "busy";
    case HistoryProblem::Full:
        return "disk full";
    case HistoryProblem::ReadOnly:
        return "read-only";
    case HistoryProblem::Damaged:
        return "damaged";
    case HistoryProblem::NotAFile:
        return "not a file";
    case HistoryProblem::Newer:
        return "newer version";
    case HistoryProblem::Other:
        return "cannot open";
    }
    return "";
}
