#pragma once

#include "caller/call_words.h"
#include "loading/owned.h"

// The caller's voice: the pieces of "caller.dat", loaded through the same guarded path as
// the game's sounds, and one sample made at load that each call's pieces are copied into
// end to end, so that a call plays as one sound with no allocation. A missing or unusable
// file leaves the voice silent.
class CallerVoice {
public:
    explicit CallerVoice(const char* fileName = "caller.dat");
    CallerVoice(const CallerVoice&) = delete;
    CallerVoice& operator=(const CallerVoice&) = delete;

    bool loaded() const { return call != nullptr; }
    // Says the pieces, cutting short a call still being said. The call's length in
    // milliseconds; 0 when nothing was said (no voice, no pieces, or the sound did not start).
    int say(const CallWords& words);
    // The length of the call that `words` make, in sample frames; 0 without a voice.
    unsigned framesOf(const CallWords& words) const;

private:
    bool takePieces();

    DatafilePtr data;
    const SAMPLE* pieces[CALL_WORD_COUNT] = {};
    SamplePtr call;
    unsigned capacity = 0;  // frames the call's sample has room for
};
