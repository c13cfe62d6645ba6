#pragma once

#include <cstdio>
#include <string>

// The part of `--report` about practice: for each player who has practised (or the one
// named), how their spread moved from session to session, one line each under a heading.
class PracticeTrendReport {
public:
    // True when something was printed; problems reading the history go to `err`.
    static bool print(const std::string& historyPath, const std::string& name, bool afterRecords,
                      std::FILE* out, std::FILE* err);
};
