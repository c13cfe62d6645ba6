#pragma once

#include <string>

#include "history/history_problem.h"
#include "result/status.h"

struct sqlite3;

// The one connection to a history file, closed by its owner.
class HistoryDatabase {
public:
    enum class Access { ReadWrite, ReadOnly };

    // How long the game's write waits for another program's lock: a reader in the middle
    // of a report, or another game's turn. A turn that still finds it busy is kept and
    // written at the next turn's end, so the turn flow never waits longer than this.
    static const int HISTORY_BUSY_TIMEOUT_MS = 250;
    // A report or a map waits longer: nothing waits for it.
    static const int READER_BUSY_TIMEOUT_MS = 5000;

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // ReadWrite creates the file and its missing directories (0700) and brings the schema
    // up to date; ReadOnly creates nothing, writes nothing and leaves no file behind, and
    // accepts only a history this build can read (a missing file is an error there too).
    // Anything but a regular file under the history's names is refused before the library
    // opens it, so a FIFO there cannot hang the game. Fails with a message on any failure,
    // and problem() says what kind it was.
    Status open(const std::string& path, Access access);
    // Removes the history at `path` with the library's files beside it, so that the next
    // open starts it empty; anything there that is not a regular file is left and refused.
    static Status remove(const std::string& path);
    void close();
    sqlite3* handle() const { return db; }
    // The schema version found at open: 0 for a history without tables yet.
    int version() const { return schemaVersion; }
    HistoryProblem problem() const { return lastProblem; }

private:
    Status openConnection(const std::string& name, int flags);
    // Replaces the connection with one to a copy in memory at the current schema.
    Status migrateInMemory();

    sqlite3* db = nullptr;
    int schemaVersion = 0;
    HistoryProblem lastProblem = HistoryProblem::None;
};
