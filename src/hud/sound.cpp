#include "hud/sound.h"

#include <allegro.h>

#include "loading/datafile_trial.h"
#include "loading/file_guard.h"

DatafilePtr sounds;

SampleOutput sampleOutput = {stop_sample, play_sample};

namespace {

// The samples of "sounds.dat" by SampleId, null where the file has no sample at that
// position: a short or mixed-up file then loses those sounds instead of handing
// some other object to the mixer.
SAMPLE* samples[SAMPLE_COUNT] = {};

// The scoring sounds that a bust or a win cuts short, in the order they are stopped.
const SampleId CUT_SHORT[] = {SND_OUTER_BULL, SND_BULL, SND_DOUBLE, SND_TRIPLE};

int longestStarted = 0;

// The sample's length at the library's relative frequency (1000: its own pitch).
int playedMilliseconds(const SAMPLE* sample, int frequency)
{
    const long long rate = static_cast<long long>(sample->freq) * frequency;
    return rate > 0 ? static_cast<int>(static_cast<long long>(sample->len) * 1000000 / rate) : 0;
}

void forgetSamples()
{
    for (SAMPLE*& sample : samples)
        sample = nullptr;
}

}  // namespace

void loadSounds(DatafileTrial* started)
{
    unloadSounds();
    sounds.reset(started ? started->load() : loadDatafileSafely("sounds.dat"));
    if (!sounds)
        return;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        if (datafileObjectIs(sounds.get(), i, DAT_SAMPLE))
            samples[i] = static_cast<SAMPLE*>(sounds[i].dat);
    }
}

void unloadSounds()
{
    forgetSamples();
    sounds.reset();
}

void stopDartSounds()
{
    if (!sounds)
        return;
    for (SampleId cut : CUT_SHORT) {
        if (samples[cut])
            sampleOutput.stop(samples[cut]);
    }
    if (samples[SND_THUD])
        sampleOutput.stop(samples[SND_THUD]);
}

void playSample(SampleId id, int frequency)
{
    if (!sounds || id < 0 || id >= SAMPLE_COUNT)
        return;
    if (id == SND_WIN || id == SND_BUST) {
        for (SampleId cut : CUT_SHORT) {
            if (samples[cut])
                sampleOutput.stop(samples[cut]);
        }
    }
    if (samples[id] && sampleOutput.play(samples[id], 255, 128, frequency, 0) >= 0) {
        const int length = playedMilliseconds(samples[id], frequency);
        if (length > longestStarted)
            longestStarted = length;
    }
}

int takeLongestStartedSound()
{
    const int longest = longestStarted;
    longestStarted = 0;
    return longest;
}
