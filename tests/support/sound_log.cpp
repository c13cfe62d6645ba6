/*
 * Records the sound requests of a test. SoundLog swaps sampleOutput for two logging functions and
 * puts the old one back when destroyed; these turn a sample pointer into its position in the
 * loaded sounds.
 */
#include "support/sound_log.h"

#include <allegro.h>

#include "support/datafile_writer.h"

namespace {

// Shared by the free functions below and by SoundLog, so creating or destroying a log empties it.
std::vector<SoundEvent> logged;

int positionOf(const SAMPLE* sample)
{
    if (!sounds)
        return -1;
    // The object array has no stored length; its end is the DAT_END entry.
    for (int i = 0; sounds[i].type != DAT_END; ++i) {
        if (sounds[i].dat == sample)
            return i;
    }
    return -1;
}

void logStop(const SAMPLE* sample)
{
    logged.push_back(SoundEvent{false, positionOf(sample), 0, 0, 0, 0});
}

int logPlay(const SAMPLE* sample, int volume, int pan, int frequency, int loop)
{
    logged.push_back(SoundEvent{true, positionOf(sample), volume, pan, frequency, loop});
    return 0;
}

}  // namespace

SoundLog::SoundLog() : previous(sampleOutput)
{
    logged.clear();
    sampleOutput = SampleOutput{logStop, logPlay};
}

SoundLog::~SoundLog()
{
    sampleOutput = previous;
    logged.clear();
}

const std::vector<SoundEvent>& SoundLog::events() const
{
    return logged;
}

std::vector<std::string> SoundLog::summary() const
{
    std::vector<std::string> out;
    for (const SoundEvent& e : logged) {
        if (e.play)
            out.push_back("+" + std::to_string(e.object) + "@" + std::to_string(e.frequency));
        else
            out.push_back("-" + std::to_string(e.object));
    }
    return out;
}

void SoundLog::clear()
{
    logged.clear();
}

void loadSevenSounds()
{
    std::vector<DatafileObject> objects;
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        objects.push_back(sampleObject(16 + i));
    writeDatafile("sounds.dat", objects);
    loadSounds();
}
