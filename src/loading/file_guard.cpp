/*
 * Loads pictures and datafiles through checks made before the library's final decoding. Pictures
 * are read into memory and decoded there; datafiles go through a DatafileTrial.
 */
#include "loading/file_guard.h"

#include <allegro.h>

#include <string>

#include "loading/datafile_trial.h"
#include "loading/memory_packfile.h"
#include "loading/tga_check.h"
#include "platform/regular_file.h"

namespace {

// A 4096 x 4096 true-colour TGA plus its header; nothing the game ships comes near.
const std::size_t MAX_PICTURE_BYTES = 80UL * 1024 * 1024;

}  // namespace

BITMAP* loadPicture(const char* fileName)
{
    std::string bytes;
    if (readRegularFile(fileName, MAX_PICTURE_BYTES, bytes) != ReadStatus::Read)
        return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!tgaIsSafe(data, bytes.size()))
        return nullptr;
    // Declared after the bytes it reads, so the stream closes before they are freed.
    MemoryPackfile file(data, bytes.size());
    return file.stream() ? load_tga_pf(file.stream(), nullptr) : nullptr;
}

DATAFILE* loadDatafileSafely(const char* fileName)
{
    return DatafileTrial(fileName).load();
}

DATAFILE* loadDatafileFromMemory(const unsigned char* data, std::size_t size)
{
    return DatafileTrial(data, size).load();
}

bool datafileObjectIs(const DATAFILE* data, int index, int type)
{
    if (!data || index < 0)
        return false;
    // The array carries no length, so each earlier entry is tested first. With one object, index 2
    // stops at entry 1, the end marker.
    for (int i = 0; i < index; ++i) {
        if (data[i].type == DAT_END)
            return false;
    }
    return data[index].type != DAT_END && data[index].type == type && data[index].dat;
}
