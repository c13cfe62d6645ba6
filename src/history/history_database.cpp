#include "history/history_database.h"

#include <sqlite3.h>

#include "history/history_schema.h"
#include "platform/directories.h"

HistoryDatabase::~HistoryDatabase()
{
    close();
}

void HistoryDatabase::close()
{
    sqlite3_close_v2(db);
    db = nullptr;
}

bool HistoryDatabase::open(const std::string& path, Access access, std::string& error)
{
    close();
    const bool writable = access == Access::ReadWrite;
    if (writable) {
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0 &&
            !makeDirectories(path.substr(0, slash), error))
            return false;
    }
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // URI names let a test open the history read-only, as a read-only file or disk would.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db, HISTORY_BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(db, 1);

    bool ok = true;
    if (writable) {
        // With a write-ahead log a commit needs no flush to the disk and a reader never
        // waits for the game; a killed game loses nothing committed. A file system that
        // cannot share the log's memory keeps the default journal, which works as well.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        ok = migrateHistory(db, error);
        schemaVersion = HISTORY_SCHEMA_VERSION;
    } else {
        const int version = historyVersion(db, error);
        ok = version >= 0;
        schemaVersion = version;
        if (version > HISTORY_SCHEMA_VERSION) {
            error = "written by a newer tarvelin (schema version " + std::to_string(version) +
                    ", this one knows up to " + std::to_string(HISTORY_SCHEMA_VERSION) + ")";
            ok = false;
        }
        // An older history is brought up to date before it is read.
        if (version > 0 && version < HISTORY_SCHEMA_VERSION) {
            close();
            return open(path, Access::ReadWrite, error);
        }
    }
    if (!ok)
        close();
    return ok;
}
