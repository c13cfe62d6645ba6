/*
 * Lists the keys of the settings file as one table, each row pairing a section and a name with a
 * captureless lambda that returns a reference to the field, so the same row serves reading and
 * writing. Rows of one section must stay together: the text functions treat a change of section
 * between neighbouring rows as the start of a new section.
 */
#include "settings/settings_keys.h"

#include <iterator>

#include "settings/settings.h"

const SettingsKey SETTINGS_KEYS[] = {
    {"GENERAL", "w", [](Settings& s) -> int& { return s.w; }},
    {"GENERAL", "h", [](Settings& s) -> int& { return s.h; }},
    {"GENERAL", "bpp", [](Settings& s) -> int& { return s.bpp; }},
    {"GENERAL", "fps", [](Settings& s) -> int& { return s.fps; }},
    {"GENERAL", "fullscreen", [](Settings& s) -> int& { return s.fullscreen; }},
    {"GAME", "difficulty", [](Settings& s) -> int& { return s.difficulty; }},
    {"GAME", "maxPoints", [](Settings& s) -> int& { return s.maxPoints; }},
    {"GAME", "doubleIn", [](Settings& s) -> int& { return s.doubleIn; }},
    {"GAME", "doubleOut", [](Settings& s) -> int& { return s.doubleOut; }},
    {"BOARD", "rim1", [](Settings& s) -> int& { return s.rims[0]; }},
    {"BOARD", "rim2", [](Settings& s) -> int& { return s.rims[1]; }},
    {"BOARD", "rim3", [](Settings& s) -> int& { return s.rims[2]; }},
    {"BOARD", "rim4", [](Settings& s) -> int& { return s.rims[3]; }},
    {"BOARD", "rim5", [](Settings& s) -> int& { return s.rims[4]; }},
    {"BOARD", "rim6", [](Settings& s) -> int& { return s.rims[5]; }},
};
const int SETTINGS_KEY_COUNT = static_cast<int>(std::size(SETTINGS_KEYS));
// Fifteen rows give 9; this holds only while the six rims are the last rows, in order.
const int SETTINGS_FIRST_RIM = SETTINGS_KEY_COUNT - 6;
