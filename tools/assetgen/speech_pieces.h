#pragma once

#include <string>
#include <vector>

// The caller's pieces, spoken by espeak-ng and made small: silence trimmed to a short
// margin, low-passed and halved in rate, all at one gain. No recording is used.
class SpeechPieces {
public:
    // The rate the pieces come at: the voice's 22050 Hz halved keeps speech up to 5 kHz.
    static const int rate = 11025;

    SpeechPieces(std::string espeakTool, std::string workDir);

    // The text spoken, trimmed and at the output rate; not yet at its final gain.
    std::vector<float> speak(const std::string& text) const;
    // One gain for all pieces, so that the loudest peaks just short of full scale and the
    // pieces keep their loudness against each other.
    static void normaliseTogether(std::vector<std::vector<float>>& pieces);

private:
    std::string espeak;
    std::string work;
};
