/*
 * Reads the PNG writer's bytes back with a small decoder of its own and compares them with the
 * bitmap they came from. The pattern bitmap goes through encode in memory, then through write to a
 * file, which must hold the same bytes. The last test puts other things under the picture's name
 * first and looks at what a write leaves behind. Bitmaps and colours depend on the current colour
 * depth, so each test calls startHeadless before it paints.
 */
#include "practice/png_file.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include <fstream>
#include <functional>

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Pixels run row by row from the top, so (x, y) is at y * w + x. decode appends to them, so each
// picture needs a fresh Decoded.
struct Decoded {
    int w = 0;
    int h = 0;
    std::vector<Rgb> pixels;
};

// Most significant byte first, as PNG stores its numbers: 00 00 01 02 gives 258. Each byte is
// widened before its shift, since 128 or more shifted by 24 would overflow an int.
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
    // Twelve bytes are the smallest chunk: length, type and checksum at four each, with no data.
    // Fewer left over end the loop, and sawEnd then stays false.
    while (at + 12 <= png.size()) {
        const uint32_t length = u32(&png[at]);
        // This bound has to hold before the checksum below reads length + 4 bytes and the four
        // after them.
        if (at + 12 + length > png.size()) {
            why = "chunk runs past the end";
            return false;
        }
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const unsigned char* data = &png[at + 8];
        // The checksum covers the type and the data but not the length, hence the start at + 4 and
        // the size length + 4.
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
            // The length is compared first, so data[8] to data[12] are read only from a full
            // header of 13 bytes.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 ||
                data[12] != 0) {
                why = "not 8-bit RGB without interlace";
                return false;
            }
        } else if (type == "IDAT") {
            // The image data is one zlib stream that may be split over several chunks, so the
            // parts are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            // True only when this chunk ends exactly at the end of the bytes, so anything after
            // IEND counts as an error.
            sawEnd = at + 12 + length == png.size();
        }
        at += 12 + length;
    }
    if (!sawEnd) {
        why = "no IEND at the end";
        return false;
    }
    // One filter byte leads each row: 37 pixels take 1 + 3 * 37 = 112 bytes.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(out.w);
    // With the spare byte a stream one byte too long still inflates and then fails the size
    // comparison; a longer one is refused by uncompress.
    std::vector<unsigned char> raw(rowBytes * out.h + 1);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, idat.data(), idat.size()) != Z_OK ||
        rawSize != rowBytes * out.h) {
        why = "image data does not inflate to the rows";
        return false;
    }
    for (int y = 0; y < out.h; ++y) {
        const unsigned char* row = &raw[rowBytes * y];
        // Filter 0 leaves the bytes as they are; any other would have to be undone from
        // neighbouring bytes.
        if (row[0] != 0) {
            why = "a filter this reader does not know";
            return false;
        }
        for (int x = 0; x < out.w; ++x)
            out.pixels.push_back(Rgb{row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]});
    }
    return true;
}

// Each channel follows its own formula, so swapped channels or axes show: (1, 0) is 37, 5, 3 and
// (0, 1) is 11, 53, 3 before the depth rounds them. The caller destroys the bitmap.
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
        startHeadless(640, 480, depth);
        // Odd sizes, so a row length or stride mistake cannot hide.
        BITMAP* b = sample(37, 23);
        Decoded decoded;
        std::string why;
        ASSERT_TRUE(decode(PngFile::encode(b), decoded, why)) << depth << ": " << why;
        ASSERT_EQ(decoded.w, 37);
        ASSERT_EQ(decoded.h, 23);
        int wrong = 0;
        // The comparison is with the bitmap's own pixels and not with sample's formula, because 15
        // and 16 bits keep fewer levels of each colour.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                wrong += decoded.pixels[y * 37 + x] == colourAt(b, x, y) ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "at depth " << depth;
        destroy_bitmap(b);
    }
    // Leaves 32 bits set for whatever test runs next in the same process.
    startHeadless(640, 480, 32);
}

TEST(PngFileTest, WritesTheFileAndSaysWhyWhenItCannot)
{
    startHeadless(640, 480, 32);
    TempWorkDir dir;
    BITMAP* b = sample(480, 480);
    const Status written = PngFile::write(b, dir.path() + "/map.png");
    ASSERT_TRUE(written.ok()) << written.error();
    const std::string bytes = dir.read("map.png");
    const std::vector<unsigned char> expected = PngFile::encode(b);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);

    // None of these directories exist, and the error has to name the whole path.
    const std::string missing = dir.path() + "/no/such/dir/map.png";
    const Status refused = PngFile::write(b, missing);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find(missing), std::string::npos) << refused.error();
    EXPECT_TRUE(PngFile::encode(nullptr).empty());
    destroy_bitmap(b);
}

// The picture goes through the settings' all-or-nothing write. Before, a FIFO hung the
// export, a device node or a link was unlinked or written through, and a failed write
// deleted the old picture.
TEST(PngFileTest, WhateverLiesUnderTheNameIsReplacedWholeOrLeftAlone)
{
    startHeadless(640, 480, 32);
    BITMAP* b = sample(40, 30);
    const std::vector<unsigned char> png = PngFile::encode(b);
    const std::string picture(png.begin(), png.end());
    const struct {
        const char* what;
        // Runs in the fresh work directory, hence the bare names; false means the thing could not
        // be made.
        std::function<bool()> make;
        bool written;
        const char* holdsPicture;  // the file that gets the picture, when written
        const char* keepsOld;      // a file that keeps "old", when not written
    } cases[] = {
        {"a FIFO", [] { return mkfifo("map.png", 0600) == 0; }, false, nullptr, nullptr},
        {"a device node", [] { return mknod("map.png", S_IFCHR | 0666, makedev(1, 3)) == 0; },
         false, nullptr, nullptr},
        {"a read-only picture",
         [] {
             // The temporary stream is closed at the end of this statement, so "old" is in the
             // file before the mode changes.
             std::ofstream("map.png") << "old";
             return chmod("map.png", 0444) == 0;
         },
         false, nullptr, "map.png"},
        {"a link to a picture",
         [] {
             std::ofstream("mine.png") << "old";
             return symlink("mine.png", "map.png") == 0;
         },
         true, "mine.png", nullptr},
        {"a link to a FIFO",
         [] { return mkfifo("fifo", 0600) == 0 && symlink("fifo", "map.png") == 0; }, false,
         nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        // Making a device node usually takes special rights, so such a case is skipped and not
        // failed.
        if (!c.make()) {
            std::printf("skipped \"%s\": cannot be made here\n", c.what);
            continue;
        }
        struct stat before;
        // lstat looks at a link itself, where stat would follow it to its target.
        ASSERT_EQ(0, lstat("map.png", &before));
        const Status written = PngFile::write(b, dir.path() + "/map.png");
        EXPECT_EQ(c.written, written.ok()) << written.error();
        struct stat after;
        ASSERT_EQ(0, lstat("map.png", &after)) << "the name is never removed";
        // The mode holds the file type as well as the permissions. Together with the inode it
        // shows that the same FIFO, node, file or link is still there, even when the picture went
        // through the link into mine.png.
        EXPECT_EQ(before.st_mode, after.st_mode);
        EXPECT_EQ(before.st_ino, after.st_ino);
        if (c.holdsPicture) {
            EXPECT_EQ(picture, dir.read(c.holdsPicture));
        }
        if (c.keepsOld) {
            EXPECT_EQ("old", dir.read(c.keepsOld));
        }
        if (!c.written) {
            EXPECT_FALSE(written.error().empty());
        }
    }
    destroy_bitmap(b);
}

}  // namespace
