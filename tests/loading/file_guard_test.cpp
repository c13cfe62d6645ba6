/*
 * Builds good and damaged picture and datafile bytes in memory, writes them into a temporary
 * directory and checks what loadPicture and loadDatafileSafely return: an object for a good file,
 * null for a bad one. The byte builders feed corpus(), whose cases the first test runs in turn;
 * later tests compare pixels and objects, swap the file during a load and forbid new processes.
 * startHeadless() has to run before the builders that draw, since they use Allegro bitmaps.
 */
#include "loading/file_guard.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/headless.h"

namespace {

// Low byte first, as TGA and WAV fields are stored: 60000, which is 0xea60, gives 60 ea. Bits
// above the sixteenth are dropped.
std::string le16(unsigned v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}

// High byte first, the order Allegro datafiles use, so 5 gives 00 00 00 05.
std::string be32(std::uint32_t v)
{
    return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

// The result is 18 bytes long whatever the arguments, which is why the corpus cuts pictures at 17,
// 18 and 19. Nothing is checked, so impossible headers can be built too.
std::string tgaHeader(int imageType, int mapType, unsigned mapLength, int mapBits, unsigned width,
                      unsigned height, int bpp)
{
    std::string h;
    h += char(0);  // no image id
    h += char(mapType);
    h += char(imageType);
    h += le16(0) + le16(mapLength) + char(mapBits);
    h += le16(0) + le16(0) + le16(width) + le16(height);
    h += char(bpp);
    h += char(0x20);  // rows top to bottom
    return h;
}

std::string bgra(int r, int g, int b)
{
    return {char(b), char(g), char(r), char(255)};
}

// A 4 x 3 RLE true-colour picture in which no packet crosses a row end:
// row 0 one run of red, row 1 raw green, blue, then a run of two white, row 2 a run of 4 grey.
std::string rleTga()
{
    std::string t = tgaHeader(10, 0, 0, 0, 4, 3, 32);
    // The top bit of a packet byte marks a run and the low seven bits hold the count less one:
    // 0x83 is a run of 3 + 1 = 4 pixels with one colour after it, 0x01 is two raw pixels with a
    // colour each.
    t += char(0x83) + bgra(255, 0, 0);
    t += char(0x01) + bgra(0, 255, 0) + bgra(0, 0, 255);
    t += char(0x81) + bgra(255, 255, 255);
    t += char(0x83) + bgra(128, 128, 128);
    return t;
}

std::string saveThroughLibrary(const char* name, int depth)
{
    TempWorkDir dir;
    BITMAP* b = create_bitmap_ex(depth, 160, 160);
    PALETTE pal;
    for (int i = 0; i < 256; ++i)
        pal[i] = RGB{static_cast<unsigned char>(i / 4), static_cast<unsigned char>(63 - i / 4),
                     static_cast<unsigned char>((i * 7) % 64), 0};
    // Sides of 160 keep x and y below 256, so each fits a colour channel; the product and the
    // 8-bit index x + y, at most 318, need the modulo.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            putpixel(b, x, y,
                     depth == 8 ? (x + y) % 256 : makecol_depth(depth, x, y, (x * y) % 256));
    save_bitmap(name, b, pal);
    destroy_bitmap(b);
    return dir.read(name);
}

std::string randomBytes(unsigned seed, std::size_t count)
{
    // The standard fixes the output of mt19937 for a seed, so a seed named in a failing label
    // gives the same bytes again.
    std::mt19937 gen(seed);
    std::string s;
    for (std::size_t i = 0; i < count; ++i)
        s += char(gen() & 0xff);
    return s;
}

// Writes into the current directory, so the caller needs a TempWorkDir in place. Lines of colour
// 255 surround the cells, and Allegro's font grabber takes them as the border between glyphs.
std::string glyphGridPcx(const char* name, int cellW, int cellH)
{
    const int perRow = 16;
    const int rows = 6;  // 95 characters from space to tilde
    // One border line before each cell and one after the last: 8 x 10 cells give 16 * 9 + 1 = 145
    // by 6 * 11 + 1 = 67 pixels.
    BITMAP* grid = create_bitmap_ex(8, perRow * (cellW + 1) + 1, rows * (cellH + 1) + 1);
    clear_to_color(grid, 255);
    for (int c = 0; c < 95; ++c) {
        const int x0 = 1 + (c % perRow) * (cellW + 1);
        const int y0 = 1 + (c / perRow) * (cellH + 1);
        rectfill(grid, x0, y0, x0 + cellW - 1, y0 + cellH - 1, 0);
        // A pattern of its own for every character, so glyphs differ.
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x)
                if (((x * 3 + y * 5 + c) % 7) == 0)
                    putpixel(grid, x0 + x, y0 + y, 1);
    }
    PALETTE pal;
    for (int i = 0; i < 256; ++i)
        pal[i] = RGB{static_cast<unsigned char>(i / 4), static_cast<unsigned char>(i / 4),
                     static_cast<unsigned char>(i / 4), 0};
    save_bitmap(name, grid, pal);
    destroy_bitmap(grid);
    return name;
}

std::string waveFile(int samples)
{
    std::string data;
    for (int i = 0; i < samples; ++i)
        data += char(128 + ((i * 13) % 64) - 32);
    std::string w = "RIFF" + std::string(4, '\0') + "WAVE";
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char(v >> 24)};
    };
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then one byte a sample, so 2000 samples give 2036.
    w.replace(4, 4, le32(36 + samples));
    w += "fmt " + le32(16) + le16(1) + le16(1) + le32(11025) + le32(11025) + le16(1) + le16(8);
    w += "data" + le32(samples) + data;
    return w;
}

// Datafiles made by the library's own `dat` tool: two fonts, a palette and a sample,
// in that order; `options` picks compression and stripping.
std::string datafileFromDat(const std::string& options)
{
    TempWorkDir dir;
    glyphGridPcx("a_small.pcx", 8, 10);
    glyphGridPcx("b_big.pcx", 12, 16);
    glyphGridPcx("c_palette.pcx", 4, 4);
    dir.write("d_thud.wav", waveFile(2000));
    const std::string dat = "/usr/bin/dat " + options + " data.dat ";
    const std::string command =
        "cd '" + dir.path() + "' && (" + dat + "-t FONT a_small.pcx b_big.pcx && " + dat +
        "-t PAL c_palette.pcx && " + dat + "-t SAMP d_thud.wav) >/dev/null 2>&1";
    // A missing or failing tool gives an empty string, which the corpus test asserts against
    // before using the bytes.
    if (std::system(command.c_str()) != 0)
        return std::string();
    return dir.read("data.dat");
}

const std::string& unpackedDatafile()
{
    // dat runs on the first call and the bytes are kept until the program ends, so the reference
    // stays valid across tests.
    static const std::string bytes = datafileFromDat("-a -c0 -s1");
    return bytes;
}

const std::string& packedDatafile()
{
    static const std::string bytes = datafileFromDat("-a -c2 -s1");
    return bytes;
}

// Only the first font, stripped of properties, so its object starts at byte 12:
// "slh." "ALL." count, then type, packed size, unpacked size and the font itself.
std::string fontCutInsideGlyphs()
{
    std::string whole = datafileFromDat("-a -c0 -s2");
    if (whole.size() < 24)
        return whole;
    // The cast to an unsigned byte comes first: a plain char of 0x80 or more can be negative, and
    // its sign bits would spill over the higher bytes.
    auto field = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(whole[at])) << 24) |
               (std::uint32_t(std::uint8_t(whole[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(whole[at + 2])) << 8) | std::uint8_t(whole[at + 3]);
    };
    const std::uint32_t fontSize = field(16);
    const std::uint32_t kept = fontSize / 2;
    // The sizes agree with the bytes present, so only the font's own contents are cut.
    return whole.substr(0, 8) + be32(1) + whole.substr(12, 4) + be32(kept) + be32(kept) +
           whole.substr(24, kept);
}

// 32 bytes that declare one sample of two thousand million 16-bit frames.
std::string hugeSampleDatafile()
{
    // The braces with 0 and 16 make two bytes, not sixteen zeros: the sample's bits, high byte
    // first. Then come 0x2b11 = 11025 Hz and the length 2147483647. These 2 + 2 + 4 = 8 bytes
    // match both declared sizes, so the length alone is out of proportion.
    return "slh.ALL." + be32(1) + "SAMP" + be32(8) + be32(8) + std::string{0, 16} +
           std::string{0x2b, 0x11} + be32(0x7fffffff);
}

enum class Kind { Picture, Datafile };
enum class Setup { File, Fifo, Directory };

struct Case {
    std::string label;
    Kind kind;
    std::string bytes;
    bool loads;
    Setup setup = Setup::File;
};

std::vector<Case> corpus()
{
    std::vector<Case> cases;
    const std::string saved32 = saveThroughLibrary("saved.tga", 32);
    const std::string saved8 = saveThroughLibrary("saved.tga", 8);

    cases.push_back({"TGA saved by the library, true colour", Kind::Picture, saved32, true});
    cases.push_back({"TGA saved by the library, colour-mapped", Kind::Picture, saved8, true});
    cases.push_back({"RLE TGA with row-bound packets", Kind::Picture, rleTga(), true});
    // 3 x 2 pixels: a run of three 40s fills row 0, then one raw 1 and a run of two 9s fill row 1.
    std::string grey = tgaHeader(11, 0, 0, 0, 3, 2, 8);
    grey +=
        std::string{char(0x82), char(40)} + std::string{char(0x00), char(1), char(0x81), char(9)};
    cases.push_back({"RLE grey TGA", Kind::Picture, grey, true});

    // All 257 * 3 map bytes and the 4 pixels are present, so what is wrong is a count one above
    // the 256 entries a palette holds.
    std::string map257 =
        tgaHeader(1, 1, 257, 24, 2, 2, 8) + std::string(257 * 3, '\x7f') + std::string(4, '\0');
    cases.push_back({"colour map of 257 entries", Kind::Picture, map257, false});
    std::string map65535 =
        tgaHeader(1, 1, 65535, 24, 2, 2, 8) + std::string(65535 * 3, '\x7f') + std::string(4, '\0');
    cases.push_back({"colour map of 65535 entries", Kind::Picture, map65535, false});
    cases.push_back({"colour map of 15-bit entries", Kind::Picture,
                     tgaHeader(1, 1, 2, 15, 2, 2, 8) + std::string(4 + 4, '\0'), false});
    // 0x87 is a run of 8, exactly the 4 x 2 pixels of the image, so the crossing is all that is
    // wrong.
    std::string crossing = tgaHeader(10, 0, 0, 0, 4, 2, 32) + char(0x87) + bgra(1, 2, 3);
    cases.push_back({"RLE run crossing a row end", Kind::Picture, crossing, false});
    std::string pastEnd = tgaHeader(10, 0, 0, 0, 4, 1, 32) + char(0x7f) + std::string(128 * 4, 'x');
    cases.push_back({"RLE raw packet past the image", Kind::Picture, pastEnd, false});
    std::string rle = rleTga();
    cases.push_back({"RLE data cut short", Kind::Picture, rle.substr(0, rle.size() - 3), false});
    // The pixels would take 14,400,000,000 bytes, more than a 32-bit size can count, against 4096
    // present.
    cases.push_back({"60000 x 60000 at 32 bits", Kind::Picture,
                     tgaHeader(2, 0, 0, 0, 60000, 60000, 32) + std::string(4096, '\x55'), false});
    // Packed data may be far smaller than its picture, but a packet holds at most 128 pixels: one
    // row of 60000 needs 469 packets and this file has one.
    cases.push_back({"60000 x 60000 RLE", Kind::Picture,
                     tgaHeader(10, 0, 0, 0, 60000, 60000, 32) + char(0xff) + bgra(9, 9, 9), false});
    cases.push_back({"zero width", Kind::Picture, tgaHeader(2, 0, 0, 0, 0, 5, 32), false});
    cases.push_back({"8 bits per pixel in a true-colour TGA", Kind::Picture,
                     tgaHeader(2, 0, 0, 0, 2, 2, 8) + std::string(4, '\0'), false});
    cases.push_back({"image type 17", Kind::Picture,
                     tgaHeader(17, 1, 2, 24, 2, 2, 8) + std::string(6 + 4, '\0'), false});
    // In order: nothing, one byte, one short of the header, the header alone, one pixel byte, part
    // of row 0, half, and all but the last byte.
    for (std::size_t cut :
         {0ul, 1ul, 17ul, 18ul, 19ul, 100ul, saved32.size() / 2, saved32.size() - 1}) {
        cases.push_back({"true-colour TGA cut at " + std::to_string(cut), Kind::Picture,
                         saved32.substr(0, cut), false});
    }
    // The map takes 256 * 3 = 768 bytes after the header, so these end inside the map, right after
    // it, and one byte before the end.
    for (std::size_t cut : {18ul + 100ul, 18ul + 768ul, saved8.size() - 1})
        cases.push_back({"colour-mapped TGA cut at " + std::to_string(cut), Kind::Picture,
                         saved8.substr(0, cut), false});
    for (unsigned seed = 1; seed <= 8; ++seed)
        cases.push_back({"random bytes as a picture, seed " + std::to_string(seed), Kind::Picture,
                         randomBytes(seed, 64 + seed * 300), false});
    cases.push_back(
        {"a BMP named .tga", Kind::Picture, saveThroughLibrary("saved.bmp", 32), false});
    cases.push_back({"a datafile named .tga", Kind::Picture, unpackedDatafile(), false});
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that simply opened it would hang.
    cases.push_back({"a FIFO named .tga", Kind::Picture, "", false, Setup::Fifo});
    cases.push_back({"a directory named .tga", Kind::Picture, "", false, Setup::Directory});

    const std::string& dat = unpackedDatafile();
    cases.push_back({"unpacked datafile from dat", Kind::Datafile, dat, true});
    cases.push_back({"packed datafile from dat", Kind::Datafile, packedDatafile(), true});
    cases.push_back({"empty datafile", Kind::Datafile, "", false});
    cases.push_back({"huge sample in 32 bytes", Kind::Datafile, hugeSampleDatafile(), false});
    cases.push_back({"font cut inside its glyphs", Kind::Datafile, fontCutInsideGlyphs(), false});
    std::string oneMore = dat;
    // dat made four objects; the count in bytes 8 to 11 now claims five. replace() throws when it
    // starts beyond the end, hence the size test.
    if (oneMore.size() > 12)
        oneMore.replace(8, 4, be32(5));
    cases.push_back({"one object more than present", Kind::Datafile, oneMore, false});
    const int cuts = 40;
    for (int i = 0; i < cuts; ++i) {
        // Cuts spread evenly from 12, the header alone, at i = 0 to size - 1 at i = 39. The
        // subtraction is unsigned, so the datafile has to be longer than 13 bytes.
        const std::size_t cut = 12 + (dat.size() - 13) * i / (cuts - 1);
        cases.push_back({"unpacked datafile cut at " + std::to_string(cut), Kind::Datafile,
                         dat.substr(0, cut), false});
    }
    const std::string& packed = packedDatafile();
    for (std::size_t cut :
         {4ul, 12ul, 40ul, packed.size() / 3, packed.size() / 2, packed.size() - 1})
        cases.push_back({"packed datafile cut at " + std::to_string(cut), Kind::Datafile,
                         packed.substr(0, cut), false});
    // With the magic in front, the reader gets as far as a random object count; without it the
    // first bytes are wrong already.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        cases.push_back({"random bytes after the datafile magic, seed " + std::to_string(seed),
                         Kind::Datafile, "slh.ALL." + randomBytes(seed, 40 + seed * 200), false});
        cases.push_back({"random bytes as a datafile, seed " + std::to_string(seed), Kind::Datafile,
                         randomBytes(100 + seed, 500), false});
    }
    cases.push_back({"a TGA named .dat", Kind::Datafile, saved32, false});
    cases.push_back({"a FIFO named .dat", Kind::Datafile, "", false, Setup::Fifo});
    return cases;
}

}  // namespace

TEST(FileGuardTest, BadFilesLoadAsMissingWhileGoodOnesStillLoad)
{
    startHeadless();
    // Checked first because corpus() computes cut positions from these sizes and cannot do so for
    // an empty string.
    ASSERT_FALSE(unpackedDatafile().empty()) << "the dat tool did not build the datafile";
    ASSERT_FALSE(packedDatafile().empty());
    for (const Case& c : corpus()) {
        SCOPED_TRACE(c.label);
        TempWorkDir dir;
        const char* name = c.kind == Kind::Picture ? "board.tga" : "sounds.dat";
        if (c.setup == Setup::Fifo)
            ASSERT_EQ(mkfifo(name, 0600), 0);
        else if (c.setup == Setup::Directory)
            ASSERT_EQ(mkdir(name, 0700), 0);
        else
            dir.write(name, c.bytes);

        if (c.kind == Kind::Picture) {
            BITMAP* picture = loadPicture(name);
            EXPECT_EQ(picture != nullptr, c.loads);
            if (picture)
                destroy_bitmap(picture);
        } else {
            DATAFILE* data = loadDatafileSafely(name);
            EXPECT_EQ(data != nullptr, c.loads);
            if (data)
                unload_datafile(data);
        }
    }
}

// Good pictures come out exactly as the library's own loader gives them.
TEST(FileGuardTest, GoodPicturesMatchTheLibraryLoader)
{
    startHeadless();
    const std::string files[] = {saveThroughLibrary("saved.tga", 32),
                                 saveThroughLibrary("saved.tga", 8), rleTga()};
    for (const std::string& bytes : files) {
        TempWorkDir dir;
        dir.write("pad.tga", bytes);
        BITMAP* ours = loadPicture("pad.tga");
        BITMAP* theirs = load_bitmap("pad.tga", nullptr);
        // ASSERT from here on, since the loop reads through both pointers and needs equal sizes;
        // raw pixel values compare only at equal depth.
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(theirs, nullptr);
        ASSERT_EQ(ours->w, theirs->w);
        ASSERT_EQ(ours->h, theirs->h);
        ASSERT_EQ(bitmap_color_depth(ours), bitmap_color_depth(theirs));
        int differing = 0;
        for (int y = 0; y < ours->h; ++y)
            for (int x = 0; x < ours->w; ++x)
                differing += getpixel(ours, x, y) != getpixel(theirs, x, y);
        EXPECT_EQ(differing, 0);
        destroy_bitmap(ours);
        destroy_bitmap(theirs);
    }
}

TEST(FileGuardTest, RlePictureDecodesRowByRow)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("mark.tga", rleTga());
    BITMAP* b = loadPicture("mark.tga");
    ASSERT_NE(b, nullptr);
    // The points are the end of the red run, both raw pixels, the end of the white run and one
    // pixel of the grey run. With the rows flipped, row 0 would be grey.
    EXPECT_EQ(colourAt(b, 3, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(colourAt(b, 0, 1), (Rgb{0, 255, 0}));
    EXPECT_EQ(colourAt(b, 1, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(colourAt(b, 3, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(colourAt(b, 2, 2), (Rgb{128, 128, 128}));
    destroy_bitmap(b);
}

// The datafiles from dat keep their objects in order, and their fonts draw with the
// glyph sizes of the grids they were made from.
TEST(FileGuardTest, DatafileObjectsAreCheckedByPositionAndType)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("font.dat", packedDatafile());
    DATAFILE* data = loadDatafileSafely("font.dat");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(datafileObjectIs(data, 0, DAT_FONT));
    EXPECT_TRUE(datafileObjectIs(data, 1, DAT_FONT));
    EXPECT_TRUE(datafileObjectIs(data, 2, DAT_PALETTE));
    EXPECT_TRUE(datafileObjectIs(data, 3, DAT_SAMPLE));
    // Index 2 exists but holds a palette. Index 4 is the end marker after the four objects, and 9
    // lies beyond it, where the array must not be read.
    EXPECT_FALSE(datafileObjectIs(data, 2, DAT_FONT));
    EXPECT_FALSE(datafileObjectIs(data, 4, DAT_SAMPLE));
    EXPECT_FALSE(datafileObjectIs(data, 9, DAT_SAMPLE));
    EXPECT_FALSE(datafileObjectIs(data, -1, DAT_FONT));
    EXPECT_FALSE(datafileObjectIs(nullptr, 0, DAT_FONT));
    EXPECT_EQ(text_length(static_cast<FONT*>(data[0].dat), "AB"), 16);
    EXPECT_EQ(text_height(static_cast<FONT*>(data[1].dat)), 16);
    EXPECT_EQ(static_cast<SAMPLE*>(data[3].dat)->len, 2000u);
    unload_datafile(data);
}

namespace {

// Runs `body` in a child and gives its exit code, or -1 when it is still running after
// `milliseconds` (it is then killed), so that a hang fails the test instead of hanging it.
int exitCodeWithin(int milliseconds, const std::function<int()>& body)
{
    // The body runs in a copy of the process, so a gtest failure recorded there would be lost; it
    // has to report through its return value, of which the low 8 bits survive.
    const pid_t child = fork();
    // _exit skips the exit handlers and buffered output inherited from the test program, which
    // would otherwise run or print twice.
    if (child == 0)
        _exit(body());
    int status = 0;
    for (int waited = 0; waited < milliseconds; waited += 10) {
        // A child killed by a signal gives 128 plus its number, so a segmentation fault, signal
        // 11, reads as 139 and is not taken for a hang.
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

}  // namespace

// The moment the guard opens the file, it is swapped for a FIFO. What was checked is what
// is loaded: the game neither hangs on the FIFO nor loses the good file it read.
TEST(FileGuard, theBytesCheckedAreTheBytesLoaded)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("sounds.dat", packedDatafile());
    ASSERT_EQ(0, mkfifo("swap", 0600));
    const int code = exitCodeWithin(8000, [] {
        const int watch = inotify_init1(IN_CLOEXEC);
        // The watch is in place before the load starts, so the open cannot be missed.
        if (watch < 0 || inotify_add_watch(watch, "sounds.dat", IN_OPEN) < 0)
            return 2;
        std::thread swapper([watch] {
            char event[sizeof(inotify_event) + 256];
            // Blocks until the guard opens the file; rename then changes what the name leads to,
            // while a descriptor already open still reads the old file.
            if (read(watch, event, sizeof event) > 0)
                rename("swap", "sounds.dat");
        });
        DATAFILE* data = loadDatafileSafely("sounds.dat");
        swapper.join();
        const bool whole = datafileObjectIs(data, 3, DAT_SAMPLE);
        return whole ? 0 : 1;
    });
    EXPECT_EQ(0, code) << (code < 0 ? "hung on the swapped file" : "lost the file it checked");
    struct stat swapped;
    // The child's rename is visible here because both share the file system; without the FIFO in
    // place the exit code would prove nothing about a swap.
    ASSERT_EQ(0, stat("sounds.dat", &swapped));
    EXPECT_TRUE(S_ISFIFO(swapped.st_mode)) << "the swap never happened";
}

// When no child process can be made, a good datafile still loads (the player keeps the
// fonts and sounds) and a cut one is still refused.
TEST(FileGuard, withoutAChildGoodDatafilesLoadAndCutOnesDoNot)
{
    startHeadless();
    TempWorkDir dir;
    dir.write("good.dat", packedDatafile());
    dir.write("cut.dat", unpackedDatafile().substr(0, unpackedDatafile().size() / 2));
    // Readable by the unprivileged user that the process limit applies to.
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
    ASSERT_EQ(0, chmod("good.dat", 0644));
    ASSERT_EQ(0, chmod("cut.dat", 0644));
    // Run in a child, since neither the change of user nor the hard limit of 0 could be taken back
    // for the tests that follow.
    const int code = exitCodeWithin(20000, [] {
        // Root makes processes past any limit; an ordinary user does not.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 77;
        // Soft and hard limit are both zero, so an ordinary user's fork fails from here on, inside
        // the loader too.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_NPROC, &none);
        DATAFILE* good = loadDatafileSafely("good.dat");
        DATAFILE* cut = loadDatafileSafely("cut.dat");
        return datafileObjectIs(good, 0, DAT_FONT) && !cut ? 0 : 1;
    });
    ASSERT_NE(77, code) << "could not become an unprivileged user";
    EXPECT_EQ(0, code);
}
