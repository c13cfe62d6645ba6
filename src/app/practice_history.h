#pragma once

#include <string>
#include <vector>

#include "practice/practice_dart.h"
#include "practice/spread_trend.h"
#include "result/result.h"

// A player's practice darts from the history, at every target, each with the point its
// target is aimed at on a board with these rims (the rims in force now, so that darts of
// every session are measured against the same aim points).
class PracticeHistory {
public:
    // No darts when there is no history; failed when it cannot be read. Darts whose
    // recorded target this build cannot read are left out.
    static Result<std::vector<PracticeDart>> read(const std::string& path,
                                                  const std::string& name, const int rims[6]);

    // Each player's practice sessions, oldest first; `players[i]` threw `sessions[i]`.
    struct Sessions {
        std::vector<std::string> players;
        std::vector<std::vector<SessionDarts>> sessions;
    };
    // One player's practice sessions (every player's when `name` is empty), each measured on
    // the board it was thrown on: its own rims give the aim points and the millimetres.
    static Result<Sessions> readSessions(const std::string& path, const std::string& name);
};
