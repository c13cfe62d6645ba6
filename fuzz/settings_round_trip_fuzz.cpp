// libFuzzer target for the settings file: whatever a "darts.ini" holds, loading it,
// changing the menu's four values as a player would, saving and loading again gives
// exactly the fifteen values the game held, and the save keeps every other entry and
// every other line of the file.
#include <allegro.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"

namespace {

std::string readFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    // In memory where possible: every save syncs, and a disk would set the pace.
    char dir[] = "/dev/shm/tarvelin-fuzz-XXXXXX";
    char fallback[] = "/tmp/tarvelin-fuzz-XXXXXX";
    const char* made = mkdtemp(dir);
    if (!made)
        made = mkdtemp(fallback);
    if (!made || chdir(made) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the menu's choices, the rest is the file.
    if (size < 1)
        return 0;
    const int choice = data[0];
    const std::string before(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream out("darts.ini", std::ios::binary | std::ios::trunc);
        out << before;
    }

    Settings settings;
    loadSettings("darts.ini", settings);
    const int points[4] = {301, 501, 701, 901};
    settings.maxPoints = points[choice & 3];
    settings.difficulty = (choice >> 2) % 5;
    settings.doubleIn = (choice >> 5) & 1;
    settings.doubleOut = (choice >> 6) & 1;
    const Settings chosen = settings;

    check(saveSettings("darts.ini", settings).ok(), "not saved");
    const std::string after = readFile("darts.ini");

    settings = Settings();
    loadSettings("darts.ini", settings);
    Settings reread = settings;
    Settings wanted = chosen;
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k)
        check(SETTINGS_KEYS[k].field(reread) == SETTINGS_KEYS[k].field(wanted),
              SETTINGS_KEYS[k].name);

    check(foreignEntries(after) == foreignEntries(before),
          "an entry the game does not own changed");
    check(keepsEveryOtherLine(before, after), "a line the game does not own changed");
    return 0;
}
