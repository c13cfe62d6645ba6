#include "settings/settings.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

Settings settings;

namespace {

const int defaultRims[6] = {3, 7, 48, 53, 88, 93};
const char* const rimKeys[6] = {"rim1", "rim2", "rim3", "rim4", "rim5", "rim6"};

// Far above any real monitor's refresh, and low enough that the timer period stays
// well above zero and the loop can keep up with its ticks.
const int maxFps = 1000;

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

}  // namespace

void loadSettings(const char* fileName)
{
    const Settings before = settings;
    set_config_file(fileName);

    settings.w = readInt("GENERAL", "w", settings.w);
    settings.h = readInt("GENERAL", "h", settings.h);
    settings.bpp = readInt("GENERAL", "bpp", settings.bpp);
    settings.fullscreen = readInt("GENERAL", "fullscreen", settings.fullscreen);
    settings.fps = readInt("GENERAL", "fps", settings.fps);
    settings.difficulty = readInt("GAME", "difficulty", settings.difficulty);
    settings.maxPoints = readInt("GAME", "maxPoints", settings.maxPoints);
    settings.doubleIn = readInt("GAME", "doubleIn", settings.doubleIn);
    settings.doubleOut = readInt("GAME", "doubleOut", settings.doubleOut);

    for (int i = 0; i < 6; ++i)
        settings.rims[i] = defaultRims[i];
    for (int i = 0; i < 6; ++i)
        settings.rims[i] = readInt("BOARD", rimKeys[i], settings.rims[i]);

    // The timer rate and the throw window divide by these.
    if (settings.fps < 1 || settings.fps > maxFps)
        settings.fps = before.fps;
    if (settings.difficulty + 4 <= 0)
        settings.difficulty = before.difficulty;
}

void saveSettings(const char* fileName)
{
    set_config_file(fileName);

    set_config_int("GENERAL", "w", settings.w);
    set_config_int("GENERAL", "h", settings.h);
    set_config_int("GENERAL", "bpp", settings.bpp);
    set_config_int("GENERAL", "fps", settings.fps);
    set_config_int("GENERAL", "fullscreen", settings.fullscreen);
    set_config_int("GAME", "difficulty", settings.difficulty);
    set_config_int("GAME", "maxPoints", settings.maxPoints);
    set_config_int("GAME", "doubleIn", settings.doubleIn);
    set_config_int("GAME", "doubleOut", settings.doubleOut);
    for (int i = 0; i < 6; ++i)
        set_config_int("BOARD", rimKeys[i], settings.rims[i]);

    flush_config_file();
}
