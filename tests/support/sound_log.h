#pragma once

#include <string>
#include <vector>

#include "hud/sound.h"

// One request that playSample sent to the mixer.
struct SoundEvent {
    bool play;   // false: stop
    int object;  // position of the sample in the loaded "sounds.dat", -1 if it is none of them
    int volume;
    int pan;
    int frequency;
    int loop;
};

// While it lives, playSample talks to it instead of the mixer.
class SoundLog {
public:
    SoundLog();
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    const std::vector<SoundEvent>& events() const;
    // The sample positions in order, "+4@1000" for a start, "-3" for a stop.
    std::vector<std::string> summary() const;
    void clear();

private:
    SampleOutput previous;
};

// Writes "sounds.dat" with seven silent samples into the working directory and loads it.
void loadSevenSounds();
