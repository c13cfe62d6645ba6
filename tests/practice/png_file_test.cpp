/*
 * Encodes Allegro bitmaps with PngFile and reads the bytes back with a small decoder of its own,
 * so that the writer is not checked against itself. The decoder walks the chunks, joins the image
 * data, inflates it with zlib and unpacks the rows into colours, which are then compared with the
 * bitmap's pixels. A second test covers writing to disk, including a path that cannot be opened.
 */
#include "practice/png_file.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Pixels are stored row by row from the top, so (x, y) is at index y * w + x.
struct Decoded {
    int w = 0;
    int h = 0;
    std::vector<Rgb> pixels;
};

// PNG stores its numbers with the highest byte first: the bytes 0, 0, 1, 224 give 256 + 224 = 480.
uint32_t u32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A strict reader for what the writer promises: 8-bit RGB, no interlace, every chunk's
// checksum right, the image data inflating to exactly the rows.
bool decode(const std::vector<unsigned char>& png, Decoded& out, std::string& why)
{
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, png.begin())) {
        why = "no signature";
        return false;
    }
    std::vector<unsigned char> idat;
    bool sawEnd = false;
    size_t at = 8;
    bool first = true;
    // A chunk takes 12 bytes besides its data: 4 for the length, 4 for the type and 4 for the
    // checksum.
    while (at + 12 <= png.size()) {
        const uint32_t length = u32(&png[at]);
        // The length comes from the file, so it is checked before the data and the checksum behind
        // it are read.
        if (at + 12 + length > png.size()) {
            why = "chunk runs past the end";
            return false;
        }
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const unsigned char* data = &png[at + 8];
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from the type on.
        const uLong crc = crc32(0L, &png[at + 4], length + 4);
        if (crc != u32(&png[at + 8 + length])) {
            why = "bad checksum in " + type;
            return false;
        }
        if (first && type != "IHDR") {
            why = "IHDR is not first";
            return false;
        }
        first = false;
        if (type == "IHDR") {
            out.w = static_cast<int>(u32(data));
            out.h = static_cast<int>(u32(data + 4));
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 ||
                data[12] != 0) {
                why = "not 8-bit RGB without interlace";
                return false;
            }
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            // True only if the file stops right after this chunk, so trailing bytes fail as a
            // missing end does.
            sawEnd = at + 12 + length == png.size();
        }
        at += 12 + length;
    }
    if (!sawEnd) {
        why = "no IEND at the end";
        return false;
    }
    // Each row starts with one filter byte, then has three bytes a pixel: 112 bytes for a width of
    // 37.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(out.w);
    // The spare byte lets one byte too many show up in rawSize; a longer excess makes uncompress
    // fail.
    std::vector<unsigned char> raw(rowBytes * out.h + 1);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, idat.data(), idat.size()) != Z_OK ||
        rawSize != rowBytes * out.h) {
        why = "image data does not inflate to the rows";
        return false;
    }
    for (int y = 0; y < out.h; ++y) {
        const unsigned char* row = &raw[rowBytes * y];
        if (row[0] != 0) {
            why = "a filter this reader does not know";
            return false;
        }
        for (int x = 0; x < out.w; ++x)
            out.pixels.push_back(Rgb{row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]});
    }
    return true;
}

// The masks keep each channel within 0 to 255, and the differing factors make a swapped channel or
// axis show. The caller destroys the bitmap.
BITMAP* sample(int w, int h)
{
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(
                b, x, y,
                makecol((x * 37 + y * 11) & 255, (x * 5 + y * 53) & 255, (x * y * 7 + 3) & 255));
    return b;
}

TEST(PngFileTest, RoundTripsEveryPixelInEachColourDepth)
{
    for (int depth : {32, 24, 16, 15}) {
        // Has to come before sample, because create_bitmap and makecol both follow the current
        // colour depth.
        startHeadless(640, 480, depth);
        // Odd sizes, so a row length or stride mistake cannot hide.
        BITMAP* b = sample(37, 23);
        Decoded decoded;
        std::string why;
        ASSERT_TRUE(decode(PngFile::encode(b), decoded, why)) << depth << ": " << why;
        ASSERT_EQ(decoded.w, 37);
        ASSERT_EQ(decoded.h, 23);
        // Compared with what the bitmap holds, not with the formula in sample, since 15 and 16
        // bits keep fewer bits of each channel.
        int wrong = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                wrong += decoded.pixels[y * 37 + x] == colourAt(b, x, y) ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "at depth " << depth;
        destroy_bitmap(b);
    }
    // Back to 32 bits, so the last depth of the loop does not leak into later tests.
    startHeadless(640, 480, 32);
}

TEST(PngFileTest, WritesTheFileAndSaysWhyWhenItCannot)
{
    startHeadless(640, 480, 32);
    TempWorkDir dir;
    BITMAP* b = sample(480, 480);
    std::string error;
    ASSERT_TRUE(PngFile::write(b, dir.path() + "/map.png", error)) << error;
    const std::string bytes = dir.read("map.png");
    const std::vector<unsigned char> expected = PngFile::encode(b);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);

    const std::string missing = dir.path() + "/no/such/dir/map.png";
    EXPECT_FALSE(PngFile::write(b, missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_TRUE(PngFile::encode(nullptr).empty());
    destroy_bitmap(b);
}

}  // namespace
