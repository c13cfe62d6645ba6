#pragma once

#include <string>
#include <vector>

#include "practice/practice_dart.h"

// A player's practice darts from the history, at every target, each with the point its
// target is aimed at on a board with these rims (the rims in force now, so that darts of
// every session are measured against the same aim points).
class PracticeHistory {
public:
    // True with no darts when there is no history; false with a message when it cannot be
    // read. Darts whose recorded target this build cannot read are left out.
    static bool read(const std::string& path, const std::string& name, const int rims[6],
                     std::vector<PracticeDart>& darts, std::string& error);
};
