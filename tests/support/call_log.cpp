/*
 * Stands in for the mixer and reads the caller's samples back into words. CallLog swaps its own
 * functions into sampleOutput and puts the old ones back at the end; notePlay decodes the bytes by
 * the same numbering voicePieces wrote them with. The calls, the ticks and the answer are shared
 * by the whole file, so a second log would clear what the first had heard.
 */
#include "support/call_log.h"

#include <allegro.h>

#include "caller/call_words.h"

namespace {

std::vector<HeardCall> calls;
int ticks = 0;
int answered = 0;

bool isGameSound(const SAMPLE* sample)
{
    for (int i = 0; sounds && sounds[i].type != DAT_END; ++i)
        if (sounds[i].dat == sample)
            return true;
    return false;
}

void noteStop(const SAMPLE*) {}

int notePlay(const SAMPLE* sample, int volume, int pan, int frequency, int loop)
{
    if (isGameSound(sample))
        return 0;
    std::string words;
    const auto* bytes = static_cast<const unsigned char*>(sample->data);
    bool whole = sample->bits == 8 && volume == 255 && pan == 128 && frequency == 1000 && loop == 0;
    // The first byte of a piece tells its word and so its length: a 3 means word 2 and 1020
    // frames, all of which must also be 3. A byte that stands for no word gives 0 frames and ends
    // the loop.
    for (unsigned at = 0; at < sample->len && whole;) {
        const int word = bytes[at] - 1;
        const unsigned frames = word >= 0 && word < CALL_WORD_COUNT ? static_cast<unsigned>(pieceFrames(word)) : 0;
        whole = frames > 0 && at + frames <= sample->len;
        for (unsigned i = 0; i < frames && whole; ++i)
            whole = bytes[at + i] == bytes[at];
        words += std::string(words.empty() ? "" : " ") + spokenText(static_cast<CallWord>(word));
        at += frames;
    }
    calls.push_back(HeardCall{ticks, whole ? words : "?"});
    return answered;
}

}  // namespace

int pieceFrames(int word)
{
    return 1000 + 10 * word;
}

std::vector<DatafileObject> voicePieces()
{
    std::vector<DatafileObject> pieces;
    for (int w = 0; w < CALL_WORD_COUNT; ++w)
        pieces.push_back(filledSampleObject(pieceFrames(w), static_cast<unsigned char>(w + 1)));
    return pieces;
}

CallLog::CallLog() : previous(sampleOutput)
{
    clear();
    answered = 0;
    sampleOutput = SampleOutput{noteStop, notePlay};
}

CallLog::~CallLog()
{
    sampleOutput = previous;
    clear();
}

const std::vector<HeardCall>& CallLog::heard() const
{
    return calls;
}

void CallLog::tick()
{
    ++ticks;
}

void CallLog::clear()
{
    calls.clear();
    ticks = 0;
}

void CallLog::answer(int voice)
{
    answered = voice;
}
