#include "loading/tga_check.h"

#include <cstdint>

namespace {

const std::size_t headerSize = 18;

// Larger than any screen the game runs on; the area bound keeps a small RLE file from
// asking for more than 64 MB of pixels.
const unsigned maxSide = 8192;
const std::uint64_t maxPixels = std::uint64_t{4096} * 4096u;

unsigned word(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

// Bytes of one pixel as the library reads them, or 0 for a combination it rejects or
// misreads.
unsigned pixelBytes(unsigned imageType, unsigned mapType, unsigned bpp)
{
    switch (imageType & 7) {
    case 1:
        return (mapType == 1 && bpp == 8) ? 1 : 0;
    case 2:
        if (mapType != 0)
            return 0;
        if (bpp == 15 || bpp == 16)
            return 2;
        if (bpp == 24 || bpp == 32)
            return bpp / 8;
        return 0;
    case 3:
        return (mapType == 0 && bpp == 8) ? 1 : 0;
    default:
        return 0;
    }
}

// Walks the packets row by row as the library decodes them.
bool rlePacketsFit(const unsigned char* data, std::size_t size, std::size_t pos, unsigned width,
                   unsigned height, unsigned bytes)
{
    for (unsigned row = 0; row < height; ++row) {
        unsigned left = width;
        while (left > 0) {
            if (pos >= size)
                return false;
            const unsigned packet = data[pos++];
            const unsigned count = (packet & 0x7f) + 1;
            if (count > left)
                return false;
            const std::size_t payload = (packet & 0x80) ? bytes : std::size_t(count) * bytes;
            if (size - pos < payload)
                return false;
            pos += payload;
            left -= count;
        }
    }
    return true;
}

}  // namespace

bool tgaIsSafe(const unsigned char* data, std::size_t size)
{
    if (!data || size < headerSize)
        return false;

    const unsigned idLength = data[0];
    const unsigned mapType = data[1];
    const unsigned imageType = data[2];
    const unsigned mapLength = word(data + 5);
    const unsigned mapEntryBits = data[7];
    const unsigned width = word(data + 12);
    const unsigned height = word(data + 14);
    const unsigned bpp = data[16];

    if (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 &&
        imageType != 11)
        return false;

    // The library reads the colour map into a 256-entry array and knows only these sizes.
    std::size_t mapBytes = 0;
    if (mapType == 1) {
        if (mapLength > 256)
            return false;
        if (mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
            return false;
        mapBytes = std::size_t(mapLength) * (mapEntryBits / 8);
    } else if (mapType != 0) {
        return false;
    }

    const unsigned bytes = pixelBytes(imageType, mapType, bpp);
    if (bytes == 0)
        return false;
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return false;
    if (std::uint64_t(width) * height > maxPixels)
        return false;

    const std::size_t pixelsAt = headerSize + idLength + mapBytes;
    if (size < pixelsAt)
        return false;

    if (imageType & 8)
        return rlePacketsFit(data, size, pixelsAt, width, height, bytes);
    return size - pixelsAt >= std::size_t(width) * height * bytes;
}
