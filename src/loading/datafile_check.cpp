#include "loading/datafile_check.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "loading/glyph_bounds.h"
#include "loading/owned.h"

namespace {

// No real glyph is this large; a larger one is a misread size.
const int MAX_GLYPH_SIDE = 2048;

// Draws every glyph the font holds with textout, onto a canvas that holds the largest
// one whole, so that every byte of every glyph is read once here rather than in a frame.
bool fontDraws(FONT* f)
{
    if (!f)
        return true;
    int width = 0;
    int height = 0;
    if (!largestGlyph(f, MAX_GLYPH_SIDE, width, height))
        return false;
    const BitmapPtr owned(create_bitmap(width, height));
    BITMAP* const canvas = owned.get();
    if (!canvas)
        return false;
    const int ranges = get_font_ranges(f);
    for (int i = 0; i < ranges; ++i) {
        const long long first = std::max(1, get_font_range_begin(f, i));
        const long long last = get_font_range_end(f, i);
        for (long long c = first; c <= last; ++c) {
            char text[16] = {0};
            usetc(text, static_cast<int>(c));
            textout_ex(canvas, f, text, 0, 0, makecol(255, 255, 255), makecol(0, 0, 0));
            textout_ex(canvas, f, text, 0, 0, -1, -1);
        }
    }
    return true;
}

bool everyFontDraws(DATAFILE* data)
{
    for (int i = 0; data[i].type != DAT_END; ++i) {
        if (data[i].type == DAT_FONT && !fontDraws(static_cast<FONT*>(data[i].dat)))
            return false;
        if (data[i].type == DAT_FILE && data[i].dat &&
            !everyFontDraws(static_cast<DATAFILE*>(data[i].dat)))
            return false;
    }
    return true;
}

// Reads one big-endian 32-bit field; false at the end of the file.
bool readField(PACKFILE* f, long& value)
{
    unsigned long v = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = pack_getc(f);
        if (c == EOF)
            return false;
        v = (v << 8) | static_cast<unsigned long>(c);
    }
    value = static_cast<long>(static_cast<std::int32_t>(v));
    return true;
}

// A size field: present and not negative.
bool readSize(PACKFILE* f, long& value)
{
    return readField(f, value) && value >= 0;
}

bool skipBytes(PACKFILE* f, long count)
{
    char scrap[4096];
    while (count > 0) {
        const long chunk = std::min(count, static_cast<long>(sizeof scrap));
        if (pack_fread(scrap, chunk, f) != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

// The library takes the end of a cut file for an object (or its end marker) and goes on
// with whatever it read, so a file is only loaded when every object it lists is whole.
bool everyObjectPresent(const char* fileName)
{
    PACKFILE* f = pack_fopen(fileName, F_READ_PACKED);
    if (!f)
        return false;
    long magic = 0;
    long count = 0;
    bool whole = readField(f, magic) && magic == DAT_MAGIC && readSize(f, count);
    for (long i = 0; whole && i < count; ++i) {
        long type = 0;
        whole = readField(f, type);
        while (whole && type == DAT_PROPERTY) {
            long id = 0;
            long size = 0;
            whole =
                readField(f, id) && readSize(f, size) && skipBytes(f, size) && readField(f, type);
        }
        // The unpacked size is negative for an object compressed on its own.
        long packedSize = 0;
        long unpackedSize = 0;
        whole = whole && readSize(f, packedSize) && readField(f, unpackedSize) &&
                skipBytes(f, packedSize);
    }
    pack_fclose(f);
    return whole;
}

}  // namespace

DATAFILE* loadCheckedDatafile(const char* path)
{
    if (!everyObjectPresent(path))
        return nullptr;
    DATAFILE* data = load_datafile(path);
    if (!data)
        return nullptr;
    // Text encoded as UTF-8 reaches every glyph; the format is restored for the caller.
    const int format = get_uformat();
    set_uformat(U_UTF8);
    const bool draws = everyFontDraws(data);
    set_uformat(format);
    if (draws)
        return data;
    unload_datafile(data);
    return nullptr;
}
