#pragma once

#include <string>

struct sqlite3;

// The one connection to a history file, closed by its owner.
class HistoryDatabase {
public:
    enum class Access { ReadWrite, ReadOnly };

    // How long a statement waits for another game's lock before giving up: short, since
    // the turn flow waits for it.
    static const int HISTORY_BUSY_TIMEOUT_MS = 100;

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // ReadWrite creates the file and its missing directories (0700) and brings the schema
    // up to date; ReadOnly creates nothing and accepts only a history this build can read
    // (a missing file is an error there too). False with a message on any failure.
    bool open(const std::string& path, Access access, std::string& error);
    void close();
    sqlite3* handle() const { return db; }
    // The schema version found at open: 0 for a history without tables yet.
    int version() const { return schemaVersion; }

private:
    sqlite3* db = nullptr;
    int schemaVersion = 0;
};
