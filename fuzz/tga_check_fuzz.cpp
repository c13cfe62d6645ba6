// libFuzzer target for the picture check. Besides not crashing, an accepted file must
// keep the promise the loader relies on: every pixel byte the header declares is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loading/tga_check.h"

namespace {

// Size the library reads for an uncompressed picture, from the header alone.
std::size_t declaredBytes(const std::uint8_t* d)
{
    const std::size_t width = d[12] | (d[13] << 8);
    const std::size_t height = d[14] | (d[15] << 8);
    const std::size_t bpp = d[16] == 15 ? 16 : d[16];
    const std::size_t map = d[1] == 1 ? std::size_t(d[5] | (d[6] << 8)) * (d[7] / 8) : 0;
    return 18 + d[0] + map + width * height * (bpp / 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!tgaIsSafe(data, size))
        return 0;
    if ((data[2] & 8) == 0 && size < declaredBytes(data))
        std::abort();
    if (data[1] == 1 && (data[5] | (data[6] << 8)) > 256)
        std::abort();
    return 0;
}
