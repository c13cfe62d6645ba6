#pragma once

#include "loading/owned.h"

class DatafileTrial;

// Index of a sound in "sounds.dat".
enum SampleId {
    SND_OUTER_BULL = 0,
    SND_BULL = 1,
    SND_BUST = 2,
    SND_DOUBLE = 3,
    SND_THUD = 4,
    SND_TRIPLE = 5,
    SND_WIN = 6,
};

const int SAMPLE_COUNT = 7;

// The loaded "sounds.dat", or null.
extern DatafilePtr sounds;

// Pair loadSounds with unloadSounds. A missing or unusable file leaves the game silent.
// "sounds.dat" comes from `started` when a trial of it was started earlier.
void loadSounds(DatafileTrial* started = nullptr);
void unloadSounds();
// Frequency is the library's relative one: 1000 plays at the sample's own pitch.
void playSample(SampleId id, int frequency);

// Stops the sounds of a dart's landing (the thud and the ring's), for a dart taken back.
void stopDartSounds();

// How long the longest sample that playSample started since the last call goes on, in
// milliseconds at the pitch it was started at; 0 when none started. What follows a dart's
// sounds (the caller) waits for them with this.
int takeLongestStartedSound();

// Where playSample sends its requests: the library's mixer unless a test listens instead.
struct SampleOutput {
    void (*stop)(const SAMPLE* sample);
    int (*play)(const SAMPLE* sample, int volume, int pan, int frequency, int loop);
};
extern SampleOutput sampleOutput;
