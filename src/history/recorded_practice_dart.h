#pragma once

#include <string>
#include <vector>

// One practice dart read back from the history, for the aim map (practice/ turns it into
// its own PracticeDart, which carries the point aimed at).
struct RecordedPracticeDart {
    float x = 0.0f;      // board radii from the centre, to the right
    float y = 0.0f;      // and downwards
    std::string target;  // as the practice session was given it, e.g. "T20"
};

// Every practice dart of the player in the history at `path`, oldest first. True with no
// darts when there is no history yet; false with a message when it cannot be read.
bool readPracticeDarts(const std::string& path, const std::string& name,
                       std::vector<RecordedPracticeDart>& darts, std::string& error);
