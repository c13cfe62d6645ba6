#pragma once

#include <string>

#include "history/history_problem.h"

struct sqlite3;

// The schema version this build writes (PRAGMA user_version).
extern const int HISTORY_SCHEMA_VERSION;

// Brings a writable history up to HISTORY_SCHEMA_VERSION (or to `version`, below it, as a
// history an earlier build wrote), one step per version, each in its own transaction.
// False with a message for a history of a newer version (left as it is) or when a step
// fails (rolled back), and `problem` says which kind it was.
bool migrateHistory(sqlite3* db, std::string& error, HistoryProblem& problem);
bool migrateHistory(sqlite3* db, std::string& error, int version);
bool migrateHistory(sqlite3* db, std::string& error, int version, HistoryProblem& problem);

// The schema version the history says it has; -1 with a message and its kind when it
// cannot be read or reads as no version at all (below zero).
int historyVersion(sqlite3* db, std::string& error, HistoryProblem& problem);
