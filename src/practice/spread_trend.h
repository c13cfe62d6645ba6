#pragma once

#include <string>
#include <vector>

#include "practice/practice_dart.h"

// One practice session's darts, each against its aim point on the board the session was
// thrown on, and that board's millimetres per board radius.
struct SessionDarts {
    double mmPerUnit = 0.0;
    std::vector<PracticeDart> darts;
};

// How a player's spread moved over their practice sessions, for `--report`: each session's
// spread (the root of the mean of the two axes' variances, in millimetres of a regulation
// board), oldest first, and the change from the first to the last.
class SpreadTrend {
public:
    // A session needs this many darts for its spread to say anything.
    static const int MIN_DARTS = 9;
    // Sessions shown; before the last of them only the first is kept.
    static const int SHOWN = 8;

    // The sessions' spreads in mm; a session with too few darts, or darts on one line, is left
    // out.
    static std::vector<double> spreads(const std::vector<SessionDarts>& sessions);
    // "24.1  21.3  19.8 mm, 4.3 mm narrower over 3 sessions"; with one measured session
    // "24.1 mm in 1 session"; "" when none could be measured. Sessions left out are counted.
    static std::string line(const std::vector<SessionDarts>& sessions);
};
