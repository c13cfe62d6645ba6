#include "settings/settings.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

Settings settings;

namespace {

const int defaultRims[6] = {3, 7, 48, 53, 88, 93};
// Every key in the order it is written.
const char* const sectionOf[15] = {"GENERAL", "GENERAL", "GENERAL", "GENERAL", "GENERAL",
                                   "GAME",    "GAME",    "GAME",    "GAME",    "BOARD",
                                   "BOARD",   "BOARD",   "BOARD",   "BOARD",   "BOARD"};
const char* const keyOf[15] = {"w",         "h",         "bpp",      "fps",      "fullscreen",
                               "difficulty", "maxPoints", "doubleIn", "doubleOut", "rim1",
                               "rim2",      "rim3",      "rim4",     "rim5",     "rim6"};
const char* const* const rimKeys = keyOf + 9;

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

struct FileText {
    bool readable = false;
    bool plainAscii = true;
    std::string text;  // with every byte above 127 replaced by '^'
};

// The library's parser stops for good at a byte 0x80 even in ASCII mode, losing every key
// after it; such bytes are never part of a valid setting, so they are masked before it reads.
FileText readFileText(const char* fileName)
{
    FileText file;
    FILE* in = std::fopen(fileName, "rb");
    if (!in)
        return file;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        file.text.append(chunk, got);
    // A directory opens but cannot be read: that is no settings file.
    file.readable = !std::ferror(in);
    std::fclose(in);
    for (char& c : file.text) {
        if (static_cast<unsigned char>(c) > 127) {
            c = '^';
            file.plainAscii = false;
        }
    }
    return file;
}

// Makes the file's settings current; one with bytes above 127 is read from a masked copy.
// False when it was masked, and so is no longer the file as it stands.
bool useSettingsFile(const char* fileName)
{
    const FileText file = readFileText(fileName);
    if (file.readable && !file.plainAscii) {
        set_config_data(file.text.data(), static_cast<int>(file.text.size()));
        return false;
    }
    set_config_file(fileName);
    return true;
}

}  // namespace

void loadSettings(const char* fileName)
{
    const Settings before = settings;
    useSettingsFile(fileName);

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

namespace {

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};


void writeOurKeys()
{
    const int values[15] = {settings.w,          settings.h,          settings.bpp,
                            settings.fps,        settings.fullscreen, settings.difficulty,
                            settings.maxPoints,  settings.doubleIn,   settings.doubleOut,
                            settings.rims[0],    settings.rims[1],    settings.rims[2],
                            settings.rims[3],    settings.rims[4],    settings.rims[5]};
    for (int i = 0; i < 15; ++i)
        set_config_int(sectionOf[i], keyOf[i], values[i]);
}

bool isOurKey(const std::string& section, const std::string& key)
{
    for (int i = 0; i < 15; ++i) {
        if (section == sectionOf[i] && key == keyOf[i])
            return true;
    }
    return false;
}

// Everything else the file holds, as the library parsed it, so that a rewrite keeps it.
std::vector<Entry> foreignEntries()
{
    std::vector<Entry> entries;
    const char** sections = nullptr;
    const int sectionCount = list_config_sections(&sections);
    for (int s = 0; s < sectionCount; ++s) {
        // The library lists sections with their brackets but is asked for them without.
        std::string section = sections[s];
        if (section.size() >= 2 && section.front() == '[' && section.back() == ']')
            section = section.substr(1, section.size() - 2);
        const char** keys = nullptr;
        const int keyCount = list_config_entries(sections[s], &keys);
        for (int k = 0; k < keyCount; ++k) {
            if (!isOurKey(section, keys[k]))
                entries.push_back({section, keys[k], get_config_string(sections[s], keys[k], "")});
        }
        if (keys)
            free_config_entries(&keys);
    }
    if (sections)
        free_config_entries(&sections);
    return entries;
}

}  // namespace

void saveSettings(const char* fileName)
{
    bool complete = useSettingsFile(fileName);
    for (int i = 0; i < 15; ++i)
        complete = complete && get_config_string(sectionOf[i], keyOf[i], nullptr) != nullptr;
    if (complete) {
        writeOurKeys();
        flush_config_file();
        return;
    }

    // The library adds a missing key after the last line of its section's block, and in a
    // file without blank lines between sections that block runs on into the next section:
    // the key would land under the wrong heading and be lost on the next start. So a file
    // that lacks keys (or had bytes masked) is written afresh, next to the old one, and then
    // put in its place.
    const std::vector<Entry> others = foreignEntries();
    const std::string fresh = std::string(fileName) + ".new";
    std::remove(fresh.c_str());
    set_config_file(fresh.c_str());
    writeOurKeys();
    for (const Entry& e : others)
        set_config_string(e.section.c_str(), e.key.c_str(), e.value.c_str());
    flush_config_file();
    set_config_file(fileName);
    if (std::rename(fresh.c_str(), fileName) != 0)
        std::remove(fresh.c_str());
}
