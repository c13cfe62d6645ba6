#include "caller/caller_voice.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "hud/sound.h"
#include "loading/file_guard.h"

CallerVoice::CallerVoice(const char* fileName) : data(loadDatafileSafely(fileName))
{
    if (!data || !takePieces()) {
        data.reset();
        std::fill(std::begin(pieces), std::end(pieces), nullptr);
        return;
    }
    // Room for the longest call: "you require" before the longest number.
    unsigned most = std::max(framesOf(CallWords{{WORD_NO_SCORE}, 1}),
                             framesOf(CallWords{{WORD_GAME_SHOT}, 1}));
    for (int n = 1; n <= MOST_CALLED; ++n) {
        CallWords words;
        words.add(WORD_YOU_REQUIRE);
        addNumber(words, n);
        most = std::max(most, framesOf(words));
        words = CallWords();
        addNumber(words, n);
        most = std::max(most, framesOf(words));
    }
    const SAMPLE* first = pieces[0];
    call.reset(create_sample(first->bits, 0, first->freq, static_cast<int>(most)));
    if (!call)
        data.reset();
    capacity = most;
}

// Every piece in its place, all of one format the mixer plays: mono, 8 or 16 bits, one
// rate. Anything else is refused whole rather than played at the wrong pitch.
bool CallerVoice::takePieces()
{
    for (int i = 0; i < CALL_WORD_COUNT; ++i) {
        if (!datafileObjectIs(data.get(), i, DAT_SAMPLE))
            return false;
        const SAMPLE* piece = static_cast<const SAMPLE*>(data[i].dat);
        const SAMPLE* first = i == 0 ? piece : pieces[0];
        if (piece->len == 0 || piece->stereo != 0 || (piece->bits != 8 && piece->bits != 16) ||
            piece->freq <= 0 || piece->bits != first->bits || piece->freq != first->freq)
            return false;
        pieces[i] = piece;
    }
    return true;
}

unsigned CallerVoice::framesOf(const CallWords& words) const
{
    if (!data)
        return 0;
    unsigned frames = 0;
    for (std::size_t i = 0; i < words.count; ++i)
        frames += pieces[words.words[i]]->len;
    return frames;
}

int CallerVoice::say(const CallWords& words)
{
    const unsigned frames = framesOf(words);
    if (!call || frames == 0 || frames > capacity)
        return 0;
    // The mixer reads the sample while it plays: stop it before writing the next call in.
    sampleOutput.stop(call.get());
    const unsigned bytesPerFrame = static_cast<unsigned>(call->bits / 8);
    auto* into = static_cast<unsigned char*>(call->data);
    for (std::size_t i = 0; i < words.count; ++i) {
        const SAMPLE* piece = pieces[words.words[i]];
        std::memcpy(into, piece->data, piece->len * bytesPerFrame);
        into += piece->len * bytesPerFrame;
    }
    // The length the mixer plays to; the room past it stays for longer calls.
    call->len = frames;
    call->loop_end = frames;
    if (sampleOutput.play(call.get(), 255, 128, 1000, 0) < 0)
        return 0;
    return static_cast<int>(static_cast<unsigned long long>(frames) * 1000 /
                            static_cast<unsigned>(call->freq));
}
