#pragma once

#include <string>

struct sqlite3;

// Why the history could not be used, as far as the game acts on it. Busy and Full pass by
// themselves (another program lets go, space is freed): what failed for them is kept and
// tried again; the others last for the run.
enum class HistoryProblem { None, Busy, Full, ReadOnly, Damaged, NotAFile, Newer, Other };

class HistoryProblems {
public:
    // What the last failed call on `db` ran into.
    static HistoryProblem of(sqlite3* db);
    static bool passing(HistoryProblem problem)
    {
        return problem == HistoryProblem::Busy || problem == HistoryProblem::Full;
    }
    // The library's message for the last failure on `db`, but a full disk said as one:
    // the library calls a write that ran out of space "disk I/O error".
    static std::string message(sqlite3* db);
    // A few words for the window: "busy", "disk full", "read-only", ...
    static const char* shortName(HistoryProblem problem);
};
