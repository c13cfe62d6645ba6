#pragma once

#include <string>
#include <vector>

struct Settings;

// The text of "darts.ini" as the library's configuration parser reads it, and the same
// text with the game's fifteen keys set. A key belongs to the game where the library
// finds it: the first line with its name, ignoring case, in any block of its section,
// whose name is also matched ignoring case. Every other line is kept byte for byte.
// These functions use the library's current configuration as their scratch space.

// The library's parser stops for good at a byte above 127 even in ASCII mode, losing
// every key after it; such bytes are never part of a valid setting, so they are masked.
std::string maskedForLibrary(const std::string& text);

// Makes the (masked) text the library's current configuration.
void useSettingsText(const std::string& text);

// `text` with the game's keys set to `values`: a key's line is rewritten where the
// library finds it, a missing key goes after the last line of the first block of its
// section, a missing section goes at the end, in the order of SETTINGS_KEYS.
// An empty text gives the file the library itself would write.
std::string withSettings(const std::string& text, const Settings& values);

// True when the library reads `text` with every one of the game's keys holding exactly
// the decimal form of its value in `values`.
bool holdsExactly(const std::string& text, const Settings& values);

// Every entry the library reads from `text` that is not one of the game's keys, as
// "section", "name", "value" triples in the library's order. Quadratic in the number of
// sections and entries: for tests, not for every save.
std::vector<std::string> foreignEntries(const std::string& text);

// The text of every line of `text` that is neither blank nor one of the game's keys,
// in order, as the library splits it into lines.
std::vector<std::string> foreignLines(const std::string& text);

// True when `after` holds the foreign lines of `before` unchanged and in order, followed
// only by the headers of the game's sections that `before` lacked.
bool keepsEveryOtherLine(const std::string& before, const std::string& after);
