#pragma once

#include <string>
#include <vector>

#include "result/result.h"

// One practice dart read back from the history, for the aim map (practice/ turns it into
// its own PracticeDart, which carries the point aimed at).
struct RecordedPracticeDart {
    float x = 0.0f;      // board radii from the centre, to the right
    float y = 0.0f;      // and downwards
    std::string target;  // as the practice session was given it, e.g. "T20"
};

// Every practice dart of the player in the history at `path`, oldest first. No darts when
// there is no history yet; failed when it cannot be read.
Result<std::vector<RecordedPracticeDart>> readPracticeDarts(const std::string& path,
                                                            const std::string& name);

// One practice session read back, for the trend of a player's spread: its darts and the
// board it was thrown on.
struct RecordedPracticeSession {
    std::string player;
    std::string startedAt;  // as recorded, e.g. "2026-12-01T10:00:00Z"
    std::string target;
    int rims[6] = {0, 0, 0, 0, 0, 0};
    std::vector<RecordedPracticeDart> darts;
};

// Every practice session of the player in the history at `path` (of every player when `name`
// is empty, by name), oldest first. None when there is no history yet.
Result<std::vector<RecordedPracticeSession>> readPracticeSessions(const std::string& path,
                                                                  const std::string& name);
