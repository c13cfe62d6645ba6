#include "settings/settings.h"

#include <allegro.h>

Settings settings;

namespace {

const int defaultRims[6] = {3, 7, 48, 53, 88, 93};
const char* const rimKeys[6] = {"rim1", "rim2", "rim3", "rim4", "rim5", "rim6"};

// Far above any real monitor's refresh, and low enough that the timer period stays
// well above zero and the loop can keep up with its ticks.
const int maxFps = 1000;

}  // namespace

void loadSettings(const char* fileName)
{
    const Settings before = settings;
    set_config_file(fileName);

    settings.w = get_config_int("GENERAL", "w", settings.w);
    settings.h = get_config_int("GENERAL", "h", settings.h);
    settings.bpp = get_config_int("GENERAL", "bpp", settings.bpp);
    settings.fullscreen = get_config_int("GENERAL", "fullscreen", settings.fullscreen);
    settings.fps = get_config_int("GENERAL", "fps", settings.fps);
    settings.difficulty = get_config_int("GAME", "difficulty", settings.difficulty);
    settings.maxPoints = get_config_int("GAME", "maxPoints", settings.maxPoints);
    settings.doubleIn = get_config_int("GAME", "doubleIn", settings.doubleIn);
    settings.doubleOut = get_config_int("GAME", "doubleOut", settings.doubleOut);

    for (int i = 0; i < 6; ++i)
        settings.rims[i] = defaultRims[i];
    for (int i = 0; i < 6; ++i)
        settings.rims[i] = get_config_int("BOARD", rimKeys[i], settings.rims[i]);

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
