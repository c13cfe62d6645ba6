#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundSynth {

namespace {

const float twoPi = 6.2831853f;
const float peak = 0.85f;

int frames(float seconds)
{
    return static_cast<int>(seconds * sampleRate);
}

// A fixed-seed generator keeps the noise, and so the files, the same on every build.
class Noise {
public:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state = 0x7a2f1e53u;
};

// Fast rise, exponential fall: the shape of anything struck.
float struck(float t, float attack, float decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises, holds, then falls away over `release` before `length` ends: a note that is played.
float held(float t, float length, float attack, float release)
{
    if (t < 0 || t >= length)
        return 0;
    float a = t < attack ? t / attack : 1.0f;
    if (t > length - release)
        a *= (length - t) / release;
    return a;
}

// Brings the loudest point to the common peak and fades the last few milliseconds out,
// so that a sample ends in silence and never clicks.
void normalise(std::vector<float>& s)
{
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s)
            v *= peak / top;
    const int fade = std::min(frames(0.01f), static_cast<int>(s.size()));
    for (int i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
}

struct Partial {
    float ratio, level, decay;
};

std::vector<float> bell(float base, float seconds, const std::vector<Partial>& partials)
{
    std::vector<float> s(frames(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        float v = 0;
        for (const Partial& p : partials)
            v += p.level * struck(t, 0.002f, p.decay) * std::sin(twoPi * base * p.ratio * t);
        // Fade the tail to silence so the sample ends without a click.
        v *= std::min(1.0f, (seconds - t) / 0.05f);
        s[i] = v;
    }
    normalise(s);
    return s;
}

// Adds a note with a few harmonics, starting at `start` seconds.
void addTone(std::vector<float>& s, float start, float length, float freq, float brightness)
{
    const int first = frames(start);
    for (int i = 0; i < frames(length) && first + i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float env = held(t, length, 0.004f, length * 0.45f);
        float v = 0;
        for (int n = 1; n <= 4; ++n)
            v += std::pow(brightness, static_cast<float>(n - 1)) * std::sin(twoPi * freq * n * t);
        s[first + i] += env * v;
    }
}

}  // namespace

std::vector<float> thud()
{
    std::vector<float> s(frames(0.16f));
    Noise noise;
    float phase = 0;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // The knock's pitch drops fast, as a struck board's does.
        const float freq = 55.0f + 120.0f * std::exp(-t / 0.02f);
        phase += twoPi * freq / sampleRate;
        const float body = std::sin(phase) * struck(t, 0.001f, 0.045f);
        // The point going into the sisal: a brief, dull click of filtered noise.
        low += 0.35f * (noise.next() - low);
        const float click = low * struck(t, 0.0005f, 0.006f);
        s[i] = body + 0.8f * click;
    }
    normalise(s);
    return s;
}

std::vector<float> bull()
{
    // Bell partials: the inharmonic ratios of a struck bell give it its ring.
    return bell(880.0f, 1.0f,
                {{1.0f, 1.0f, 0.55f},
                 {2.0f, 0.45f, 0.35f},
                 {2.76f, 0.55f, 0.25f},
                 {4.07f, 0.25f, 0.14f},
                 {5.4f, 0.18f, 0.08f}});
}

std::vector<float> outerBull()
{
    // Harmonic partials and a faster decay: a chime, clearly not the bull's bell.
    return bell(587.0f, 0.6f, {{1.0f, 1.0f, 0.3f}, {2.0f, 0.3f, 0.18f}, {3.0f, 0.15f, 0.1f}});
}

std::vector<float> doubleRing()
{
    std::vector<float> s(frames(0.3f));
    addTone(s, 0.0f, 0.13f, 660.0f, 0.35f);
    addTone(s, 0.14f, 0.16f, 990.0f, 0.35f);
    normalise(s);
    return s;
}

std::vector<float> tripleRing()
{
    std::vector<float> s(frames(0.34f));
    addTone(s, 0.0f, 0.1f, 784.0f, 0.3f);
    addTone(s, 0.11f, 0.1f, 988.0f, 0.3f);
    addTone(s, 0.22f, 0.12f, 1175.0f, 0.3f);
    normalise(s);
    return s;
}

std::vector<float> bust()
{
    std::vector<float> s(frames(0.72f));
    float phaseA = 0;
    float phaseB = 0;
    float smooth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // Two detuned saw waves beat against each other and sag in pitch: a wrong-answer buzz.
        const float sag = 1.0f - 0.06f * t;
        phaseA += 98.0f * sag / sampleRate;
        phaseB += 103.5f * sag / sampleRate;
        const float saw =
            (phaseA - std::floor(phaseA)) * 2 - 1 + (phaseB - std::floor(phaseB)) * 2 - 1;
        smooth += 0.45f * (saw - smooth);
        const float env = held(t, 0.2f, 0.005f, 0.02f) + held(t - 0.26f, 0.46f, 0.005f, 0.12f);
        s[i] = smooth * env;
    }
    normalise(s);
    return s;
}

std::vector<float> win()
{
    std::vector<float> s(frames(1.45f));
    // Pick-up triplet, then a held top note over the chord it resolves to.
    const float g4 = 392.0f, c5 = 523.25f, e5 = 659.25f, g5 = 783.99f, c6 = 1046.5f;
    addTone(s, 0.00f, 0.11f, g4, 0.55f);
    addTone(s, 0.12f, 0.11f, c5, 0.55f);
    addTone(s, 0.24f, 0.11f, e5, 0.55f);
    addTone(s, 0.36f, 0.30f, g5, 0.55f);
    addTone(s, 0.68f, 0.11f, e5, 0.55f);
    for (float f : {c5, e5, g5, c6})
        addTone(s, 0.80f, 0.65f, f, 0.5f);
    normalise(s);
    return s;
}

void writeWav(const std::string& path, const std::vector<float>& samples, int rate, int bits)
{
    if (bits != 8 && bits != 16)
        throw std::runtime_error("no " + std::to_string(bits) + "-bit WAV for " + path);
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(bits / 8);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * bytes;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * bytes);
    u16(static_cast<std::uint16_t>(bytes));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(dataBytes);
    for (float v : samples) {
        const float clamped = std::max(-1.0f, std::min(1.0f, v));
        if (bits == 8)
            out.put(static_cast<char>(std::lround(clamped * 127.0f) + 128));
        else
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace soundSynth
