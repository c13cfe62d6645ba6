// libFuzzer target for the datafile path through the real guard: whatever the bytes,
// the game's process survives the check, and what the guard lets through loads and can
// be walked to its end marker. Crashes of the library inside the trial child are the
// guard doing its work, not findings.
#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loading/file_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DATAFILE* loaded = loadDatafileFromMemory(data, size);
    if (!loaded)
        return 0;
    int objects = 0;
    while (loaded[objects].type != DAT_END) {
        if (!loaded[objects].dat && loaded[objects].size != 0)
            std::abort();
        ++objects;
    }
    if (datafileObjectIs(loaded, objects, DAT_END))
        std::abort();
    unload_datafile(loaded);
    return 0;
}
