#pragma once

#include <string>
#include <vector>

#include "hud/sound.h"
#include "support/datafile_writer.h"

// A test voice for the caller: each piece is a run of one byte value, its word's number
// plus one, pieceFrames(word) long at 11025 Hz, so that a call read back gives its words.
int pieceFrames(int word);
std::vector<DatafileObject> voicePieces();

// One call the caller started: the tick it was started at (as counted by tick()) and its
// words as spokenText gives them, joined by spaces; "?" when the sample is not whole pieces
// played at full volume, centred, at its own pitch, once.
struct HeardCall {
    int tick;
    std::string words;
};

// While it lives, the mixer's requests come here: the game's own sounds (those of the
// loaded "sounds.dat") start as if played, and every other sample started is noted as a call.
class CallLog {
public:
    CallLog();
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    const std::vector<HeardCall>& heard() const;
    void tick();
    void clear();  // the calls and the tick count
    // What starting a call answers: a voice number, or -1 for a sound that did not start.
    void answer(int voice);

private:
    SampleOutput previous;
};
