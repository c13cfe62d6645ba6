#pragma once

#include "history/history_problem.h"
#include "result/result.h"
#include "result/status.h"

struct sqlite3;

// The schema version this build writes (PRAGMA user_version).
extern const int HISTORY_SCHEMA_VERSION;

// Brings a writable history up to HISTORY_SCHEMA_VERSION (or to `version`, below it, as a
// history an earlier build wrote), one step per version, each in its own transaction.
// Failed for a history of a newer version (left as it is) or when a step fails (rolled
// back), and `problem` says which kind it was.
Status migrateHistory(sqlite3* db, HistoryProblem& problem);
Status migrateHistory(sqlite3* db, int version);
Status migrateHistory(sqlite3* db, int version, HistoryProblem& problem);

// What a history of a newer schema version than this build knows is told with.
Failure newerSchema(int version);

// The schema version the history says it has; failed, with its kind in `problem`, when it
// cannot be read or reads as no version at all (below zero).
Result<int> historyVersion(sqlite3* db, HistoryProblem& problem);
