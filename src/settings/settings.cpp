#include "settings/settings.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomic_replace.h"
#include "platform/regular_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"

X01Rules rulesOf(const Settings& chosen)
{
    return X01Rules{chosen.maxPoints, chosen.doubleIn != 0, chosen.doubleOut != 0};
}

namespace {

// Far above any real monitor's refresh, and low enough that the timer period stays
// well above zero and the loop can keep up with its ticks.
const int MAX_FPS = 1000;

// A value that is not a whole number (a typo, stray bytes) keeps the current value
// instead of reading as 0.
int readInt(const char* section, const char* key, int current)
{
    const char* text = get_config_string(section, key, nullptr);
    if (text) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text, &end, 0);
        while (end && (*end == ' ' || *end == '\t' || *end == '\r'))
            ++end;
        if (end == text || !end || *end != '\0' || errno == ERANGE || value < -2147483647L - 1 ||
            value > 2147483647L)
            return current;
    }
    return get_config_int(section, key, current);
}

bool rimFits(int index, int value)
{
    // The outer bull's red is painted one percent inside rim2.
    const int lowest = index == 1 ? MIN_RIM + 1 : MIN_RIM;
    return value >= lowest && value <= MAX_RIM;
}

// The player hears of a save that went wrong when it happens, whoever asked for it.
Status complain(const char* fileName, const std::string& what, bool saved = false)
{
    const std::string line =
        std::string(fileName) + (saved ? " saved, but: " : " not saved: ") + what;
    std::fprintf(stderr, "tarvelin: %s\n", line.c_str());
    return saved ? Status::doneWithNote(line) : Status(Failure{line});
}

}  // namespace

void loadSettings(const char* fileName, Settings& into)
{
    const Settings before = into;
    const Settings defaults;
    for (int i = 0; i < 6; ++i)
        into.rims[i] = defaults.rims[i];

    std::string text;
    readRegularFile(fileName, MAX_SETTINGS_BYTES, text);
    useSettingsText(maskedForLibrary(text));
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        int& field = SETTINGS_KEYS[k].field(into);
        field = readInt(SETTINGS_KEYS[k].section, SETTINGS_KEYS[k].name, field);
    }

    // The timer rate and the throw window divide by these.
    if (into.fps < 1 || into.fps > MAX_FPS)
        into.fps = before.fps;
    if (into.difficulty + 4 <= 0)
        into.difficulty = before.difficulty;
    // The painting and the scoring take rims from this range as they are.
    for (int i = 0; i < 6; ++i) {
        if (!rimFits(i, into.rims[i]))
            into.rims[i] = defaults.rims[i];
    }
}

Status saveSettings(const char* fileName, const Settings& values)
{
    const std::string target = finalTarget(fileName);
    std::string text;
    switch (readRegularFile(target.c_str(), MAX_SETTINGS_BYTES, text)) {
    case ReadStatus::Read:
    case ReadStatus::Missing:
        break;
    case ReadStatus::Unreadable:
        return complain(fileName, "the file there cannot be read, so it is kept as it is");
    }

    const std::string updated = withSettings(text, values);
    // The new text must read back as these values with every other entry unchanged;
    // a file this game cannot rewrite faithfully is better left as it is.
    if (!holdsExactly(updated, values) || !keepsEveryOtherLine(text, updated)) {
        return complain(fileName,
                        "its text could not be rewritten faithfully, so it is kept as it is");
    }

    Status written = replaceFile(target, updated);
    if (!written.error().empty())
        return complain(fileName, written.error(), written.ok());
    return written;
}
