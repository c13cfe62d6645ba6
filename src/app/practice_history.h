#pragma once

#include <string>
#include <vector>

#include "practice/practice_dart.h"
#include "practice/spread_trend.h"

// A player's practice darts from the history, at every target, each with the point its
// target is aimed at on a board with these rims (the rims in force now, so that darts of
// every session are measured against the same aim points).
class PracticeHistory {
public:
    // True with no darts when there is no history; false with a message when it cannot be
    // read. Darts whose recorded target this build cannot read are left out.
    static bool read(const std::string& path, const std::string& name, const int rims[6],
                     std::vector<PracticeDart>& darts, std::string& error);

    // One player's practice sessions (every player's when `name` is empty), oldest first,
    // each measured on the board it was thrown on: its own rims give the aim points and the
    // millimetres. `players` gets the players' names in the order of `sessions`.
    static bool readSessions(const std::string& path, const std::string& name,
                             std::vector<std::string>& players,
                             std::vector<std::vector<SessionDarts>>& sessions, std::string& error);
};
