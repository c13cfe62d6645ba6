#pragma once

#include <string>
#include <vector>

// The seven sound effects, synthesised from oscillators and noise: no recordings.
// Each comes back as mono samples in -1..1 at sampleRate, its loudest point at the same
// level as the others, so none drowns the rest.
namespace soundSynth {

const int sampleRate = 22050;

std::vector<float> thud();        // the dart hits the board: a short low knock
std::vector<float> bull();        // a bright bell
std::vector<float> outerBull();   // a lower, softer chime
std::vector<float> doubleRing();  // two tones rising
std::vector<float> tripleRing();  // three quick tones rising
std::vector<float> bust();        // a low, rough buzz, twice
std::vector<float> win();         // a short brass fanfare

// Mono PCM in a RIFF WAVE file: 16-bit, or 8-bit (unsigned, as the format has it).
void writeWav(const std::string& path, const std::vector<float>& samples, int rate = sampleRate,
              int bits = 16);

}  // namespace soundSynth
