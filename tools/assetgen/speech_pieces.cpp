#include "speech_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tool_runner.h"

namespace {

const int voiceRate = 22050;

std::uint32_t little(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// The 16-bit mono samples of the voice's WAV file, in -1..1.
std::vector<float> readVoice(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF")
        throw std::runtime_error(path + " is no WAV file");
    bool fmtSeen = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string chunk(bytes.begin() + static_cast<long>(at),
                                bytes.begin() + static_cast<long>(at) + 4);
        std::size_t size = little(bytes, at + 4, 4);
        if (chunk == "fmt ") {
            if (little(bytes, at + 8, 2) != 1 || little(bytes, at + 10, 2) != 1 ||
                little(bytes, at + 12, 4) != voiceRate || little(bytes, at + 22, 2) != 16)
                throw std::runtime_error(path + " is not 16-bit mono PCM at 22050 Hz");
            fmtSeen = true;
        } else if (chunk == "data" && fmtSeen) {
            // The voice writes to a pipe-friendly header whose length may be left unset.
            size = std::min(size, bytes.size() - at - 8);
            std::vector<float> samples;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const auto v = static_cast<std::int16_t>(little(bytes, at + 8 + i, 2));
                samples.push_back(static_cast<float>(v) / 32768.0f);
            }
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + " has no sound");
}

// Leading and trailing quiet cut to a margin, with a short fade at each end so that
// pieces joined end to end do not click.
std::vector<float> trimmed(const std::vector<float>& in, int inRate)
{
    float peak = 0.0f;
    for (float v : in)
        peak = std::max(peak, std::fabs(v));
    if (peak == 0.0f)
        throw std::runtime_error("the voice said nothing");
    const float quiet = peak * 0.02f;
    std::size_t first = 0;
    while (first < in.size() && std::fabs(in[first]) < quiet)
        ++first;
    std::size_t last = in.size();
    while (last > first && std::fabs(in[last - 1]) < quiet)
        --last;
    // 20 ms each side: two joined pieces have the gap between two spoken words.
    const std::size_t margin = static_cast<std::size_t>(inRate / 50);
    first = first > margin ? first - margin : 0;
    last = std::min(in.size(), last + margin);
    std::vector<float> out(in.begin() + static_cast<long>(first), in.begin() + static_cast<long>(last));
    const std::size_t fade = std::min(out.size() / 2, static_cast<std::size_t>(inRate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    return out;
}

// Every second sample after a windowed-sinc low-pass at 0.9 of the new Nyquist frequency,
// so that what the lower rate cannot hold does not fold back as hiss.
std::vector<float> halved(const std::vector<float>& in)
{
    const int taps = 63;
    const double cutoff = 0.9 * 0.25;  // cycles per input sample
    const double pi = std::acos(-1.0);
    std::vector<double> kernel(taps);
    double sum = 0.0;
    for (int i = 0; i < taps; ++i) {
        const double m = i - (taps - 1) / 2.0;
        const double sinc = m == 0.0 ? 2.0 * cutoff : std::sin(2.0 * pi * cutoff * m) / (pi * m);
        const double blackman = 0.42 - 0.5 * std::cos(2.0 * pi * i / (taps - 1)) +
                                0.08 * std::cos(4.0 * pi * i / (taps - 1));
        kernel[static_cast<std::size_t>(i)] = sinc * blackman;
        sum += kernel[static_cast<std::size_t>(i)];
    }
    std::vector<float> out;
    const long n = static_cast<long>(in.size());
    for (long centre = 0; centre < n; centre += 2) {
        double acc = 0.0;
        for (int i = 0; i < taps; ++i) {
            const long at = centre + i - (taps - 1) / 2;
            if (at >= 0 && at < n)
                acc += kernel[static_cast<std::size_t>(i)] * in[static_cast<std::size_t>(at)];
        }
        out.push_back(static_cast<float>(acc / sum));
    }
    return out;
}

}  // namespace

SpeechPieces::SpeechPieces(std::string espeakTool, std::string workDir)
    : espeak(std::move(espeakTool)),
      work(std::move(workDir))
{
}

std::vector<float> SpeechPieces::speak(const std::string& text) const
{
    const std::string file = work + "/spoken.wav";
    // A British voice a little slower and lower than its default, as a caller speaks.
    runTool({espeak, "-v", "en-gb", "-s", "150", "-p", "40", "-w", file, text}, work);
    std::vector<float> piece = halved(trimmed(readVoice(file), voiceRate));
    std::remove(file.c_str());
    return piece;
}

void SpeechPieces::normaliseTogether(std::vector<std::vector<float>>& pieces)
{
    float peak = 0.0f;
    for (const auto& piece : pieces)
        for (float v : piece)
            peak = std::max(peak, std::fabs(v));
    if (peak == 0.0f)
        return;
    const float gain = 0.9f / peak;
    for (auto& piece : pieces)
        for (float& v : piece)
            v *= gain;
}
