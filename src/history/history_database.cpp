#include "history/history_database.h"

#include <sqlite3.h>

#include <cstdio>

#include "history/history_schema.h"
#include "platform/directories.h"
#include "platform/regular_file.h"

namespace {

// The names the library opens beside the history.
const char* const COMPANIONS[] = {"", "-wal", "-shm", "-journal"};

// A path as a file: URI, whose reserved characters would otherwise end or change it.
std::string uriOf(const std::string& path)
{
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

Status onlyRegularFiles(const std::string& path)
{
    for (const char* suffix : COMPANIONS) {
        const std::string name = path + suffix;
        if (fileKindOf(name.c_str()) == FileKind::Other)
            return Failure{*suffix ? std::string("its \"") + suffix + "\" is not a regular file"
                                   : "not a regular file"};
    }
    return {};
}

}  // namespace

Status HistoryDatabase::remove(const std::string& path)
{
    Status plain = onlyRegularFiles(path);
    if (!plain.ok())
        return plain;
    for (const char* suffix : COMPANIONS) {
        const std::string name = path + suffix;
        if (fileKindOf(name.c_str()) == FileKind::Regular && std::remove(name.c_str()) != 0)
            return Failure{"\"" + name + "\" cannot be removed"};
    }
    return {};
}

HistoryDatabase::~HistoryDatabase()
{
    close();
}

void HistoryDatabase::close()
{
    sqlite3_close_v2(db);
    db = nullptr;
}

Status HistoryDatabase::openConnection(const std::string& name, int flags)
{
    // URI names let a test open the history read-only, as a read-only file or disk would.
    if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        return {};
    Failure failure{HistoryProblems::message(db)};
    lastProblem = HistoryProblems::of(db);
    close();
    return failure;
}

Status HistoryDatabase::migrateInMemory()
{
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Failure failure{HistoryProblems::message(copy)};
        lastProblem = HistoryProblem::Other;
        sqlite3_close_v2(copy);
        return failure;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (!copied) {
        Failure failure{HistoryProblems::message(backup ? db : copy)};
        lastProblem = HistoryProblems::of(backup ? db : copy);
        sqlite3_close_v2(copy);
        return failure;
    }
    close();
    db = copy;
    std::string error;
    if (!migrateHistory(db, error, lastProblem))
        return Failure{error};
    schemaVersion = HISTORY_SCHEMA_VERSION;
    return {};
}

Status HistoryDatabase::open(const std::string& path, Access access)
{
    close();
    lastProblem = HistoryProblem::None;
    const bool writable = access == Access::ReadWrite;
    // A URI is a test's own name for a plain file.
    if (path.compare(0, 5, "file:") != 0) {
        Status plain = onlyRegularFiles(path);
        if (!plain.ok()) {
            lastProblem = HistoryProblem::NotAFile;
            return plain;
        }
    }
    if (writable) {
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            Status made = makeDirectories(path.substr(0, slash));
            if (!made.ok()) {
                lastProblem = HistoryProblem::Other;
                return made;
            }
        }
        Status opened = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!opened.ok())
            return opened;
    } else {
        // A read-only connection to a history in WAL mode makes its -wal and -shm files and
        // cannot remove them, and fails where the folder cannot be written. Without a -wal
        // no game is writing, so the file alone is the whole history: it is read as
        // immutable, which makes nothing and takes no lock. With one, a game is playing (or
        // was killed) and its latest turns are in the log, which is read where it lies.
        const bool testsName = path.compare(0, 5, "file:") == 0;
        const std::string wal = path + "-wal";
        const bool gameWriting = testsName || fileKindOf(wal.c_str()) == FileKind::Regular;
        const std::string immutable = uriOf(path) + "?immutable=1";
        // A log left by a killed game where the folder cannot be written is passed over.
        Status opened = gameWriting ? openConnection(path, SQLITE_OPEN_READONLY)
                                    : Status(Failure{""});
        if (!opened.ok() && !testsName)
            opened = openConnection(immutable, SQLITE_OPEN_READONLY);
        if (!opened.ok())
            return opened;
    }
    sqlite3_busy_timeout(db, writable ? HISTORY_BUSY_TIMEOUT_MS : READER_BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(db, 1);

    std::string error;
    bool ok = true;
    if (writable) {
        // With a write-ahead log a commit needs no flush to the disk and a reader never
        // waits for the game; a killed game loses nothing committed. A file system that
        // cannot share the log's memory keeps the default journal, which works as well.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        ok = migrateHistory(db, error, lastProblem);
        schemaVersion = HISTORY_SCHEMA_VERSION;
    } else {
        const int version = historyVersion(db, error, lastProblem);
        ok = version >= 0;
        schemaVersion = version;
        if (version > HISTORY_SCHEMA_VERSION) {
            error = "written by a newer tarvelin (schema version " + std::to_string(version) +
                    ", this one knows up to " + std::to_string(HISTORY_SCHEMA_VERSION) + ")";
            lastProblem = HistoryProblem::Newer;
            ok = false;
        }
        // An older history is brought up to date in a copy in memory: the reader writes
        // nothing, and a folder it cannot write (or a read-only disk) does not stop it.
        if (ok && version > 0 && version < HISTORY_SCHEMA_VERSION) {
            const Status migrated = migrateInMemory();
            ok = migrated.ok();
            error = migrated.error();
        }
    }
    if (ok)
        return {};
    close();
    return Failure{error};
}
