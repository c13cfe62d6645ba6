#include "practice/png_file.h"

#include <allegro.h>
#include <zlib.h>

#include "platform/atomic_replace.h"

namespace {

// PNG stores its integers high byte first, whatever the machine's own order: 640 goes out as 0, 0,
// 2, 128.
void putU32(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              size_t size)
{
    putU32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0)
        out.insert(out.end(), data, data + size);
    // The checksum covers the type and the data, not the length.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> PngFile::encode(BITMAP* bitmap)
{
    std::vector<unsigned char> png;
    if (!bitmap || bitmap->w <= 0 || bitmap->h <= 0)
        return png;
    const int w = bitmap->w;
    const int h = bitmap->h;
    const int depth = bitmap_color_depth(bitmap);

    // Each row starts with its filter type; 0 (none) keeps the writer plain, and the
    // aim map's smooth colours compress well enough without prediction.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
    // One filter byte plus three per pixel: a picture 100 wide and 50 high takes 301 * 50 = 15050
    // bytes.
    std::vector<unsigned char> raw(rowBytes * h);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = raw.data() + rowBytes * y;
        row[0] = 0;
        for (int x = 0; x < w; ++x) {
            // getpixel returns the colour in the bitmap's own depth, so the channels are taken
            // apart with that depth rather than the current one.
            const int c = getpixel(bitmap, x, y);
            row[1 + 3 * x] = static_cast<unsigned char>(getr_depth(depth, c));
            row[2 + 3 * x] = static_cast<unsigned char>(getg_depth(depth, c));
            row[3 + 3 * x] = static_cast<unsigned char>(getb_depth(depth, c));
        }
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then sets
    // packedSize to the bytes really used, and only those go into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return png;

    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(SIGNATURE, SIGNATURE + 8);
    std::vector<unsigned char> header;
    putU32(header, static_cast<uint32_t>(w));
    putU32(header, static_cast<uint32_t>(h));
    const unsigned char rest[5] = {8, 2, 0, 0,
                                   0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
    header.insert(header.end(), rest, rest + 5);
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", packed.data(), packedSize);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

Status PngFile::write(BITMAP* bitmap, const std::string& path)
{
    const std::vector<unsigned char> png = encode(bitmap);
    if (png.empty())
        return Failure{"cannot make a PNG picture of the aim map"};
    // The same all-or-nothing path as the settings: a full disk keeps the old picture, and
    // a FIFO or a device under the name is never opened. Its messages name the file.
    return replaceFile(finalTarget(path), std::string(png.begin(), png.end()));
}
