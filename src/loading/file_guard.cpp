#include "loading/file_guard.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "loading/owned.h"
#include "loading/tga_check.h"

namespace {

// A 4096 x 4096 true-colour TGA plus its header; nothing the game ships comes near.
const off_t maxPictureBytes = 80L * 1024 * 1024;
// The shipped fonts and sounds take a few hundred kilobytes.
const off_t maxDatafileBytes = 32L * 1024 * 1024;

// Bounds of the trial load: enough for any real font or sound file, far below what a
// file declaring gigabytes would take.
const rlim_t trialMemoryBytes = 256UL * 1024 * 1024;
const rlim_t trialCpuSeconds = 2;
const int trialWallMilliseconds = 3000;
// No real glyph is this large; a larger one is a misread size.
const int maxGlyphSide = 2048;

// A regular file of a sane size, opened without blocking (a FIFO named like a picture
// must not hang the game). Returns the descriptor or -1.
int openRegularFile(const char* fileName, off_t maxBytes, off_t& size)
{
    if (!fileName)
        return -1;
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > maxBytes) {
        close(fd);
        return -1;
    }
    size = info.st_size;
    return fd;
}

bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes)
{
    off_t size = 0;
    const int fd = openRegularFile(fileName, maxPictureBytes, size);
    if (fd < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    // A file that shrank while read is cut to what arrived; the check judges that.
    bytes.resize(done);
    return true;
}

// A read-only PACKFILE over bytes in memory, so the library decodes exactly the bytes
// that were checked, not a file that may have changed since.
struct MemoryReader {
    const unsigned char* data;
    long size;
    long pos;
};

int memClose(void*)
{
    return 0;
}

int memGetc(void* user)
{
    MemoryReader* m = static_cast<MemoryReader*>(user);
    return m->pos < m->size ? m->data[m->pos++] : EOF;
}

int memUngetc(int c, void* user)
{
    MemoryReader* m = static_cast<MemoryReader*>(user);
    if (m->pos == 0)
        return EOF;
    --m->pos;
    return c;
}

long memFread(void* p, long n, void* user)
{
    MemoryReader* m = static_cast<MemoryReader*>(user);
    const long count = std::max(0L, std::min(n, m->size - m->pos));
    std::memcpy(p, m->data + m->pos, static_cast<std::size_t>(count));
    m->pos += count;
    return count;
}

int memPutc(int, void*)
{
    return EOF;
}

long memFwrite(AL_CONST void*, long, void*)
{
    return 0;
}

int memFseek(void* user, int offset)
{
    MemoryReader* m = static_cast<MemoryReader*>(user);
    if (offset < 0 || offset > m->size - m->pos)
        return -1;
    m->pos += offset;
    return 0;
}

int memFeof(void* user)
{
    MemoryReader* m = static_cast<MemoryReader*>(user);
    return m->pos >= m->size;
}

int memFerror(void*)
{
    return 0;
}

PACKFILE_VTABLE memoryVtable = {memClose,  memGetc,  memUngetc, memFread, memPutc,
                                memFwrite, memFseek, memFeof,   memFerror};

// Largest glyph of a font, or false when a glyph is missing or of a nonsense size.
// Only the two layouts the datafile loader builds are known; anything else is refused.
bool glyphBounds(const FONT* f, int& width, int& height)
{
    width = 1;
    height = 1;
    auto fits = [&](int w, int h) {
        if (w < 0 || h < 0 || w > maxGlyphSide || h > maxGlyphSide)
            return false;
        width = std::max(width, w);
        height = std::max(height, h);
        return true;
    };
    if (f->vtable == font_vtable_mono) {
        for (auto* r = static_cast<FONT_MONO_DATA*>(f->data); r; r = r->next) {
            if (r->end < r->begin || (r->end > r->begin && !r->glyphs))
                return false;
            for (long long c = r->begin; c < r->end; ++c) {
                const FONT_GLYPH* g = r->glyphs[c - r->begin];
                if (!g || !fits(g->w, g->h))
                    return false;
            }
        }
        return fits(f->height, f->height);
    }
    if (f->vtable == font_vtable_color || f->vtable == font_vtable_trans) {
        for (auto* r = static_cast<FONT_COLOR_DATA*>(f->data); r; r = r->next) {
            if (r->end < r->begin || (r->end > r->begin && !r->bitmaps))
                return false;
            for (long long c = r->begin; c < r->end; ++c) {
                const BITMAP* b = r->bitmaps[c - r->begin];
                if (!b || !fits(b->w, b->h))
                    return false;
            }
        }
        return fits(f->height, f->height);
    }
    return false;
}

// Draws every glyph the font holds with textout, onto a canvas that holds the largest
// one whole, so that every byte of every glyph is read once here rather than in a frame.
bool fontDraws(FONT* f)
{
    if (!f)
        return true;
    int width = 0;
    int height = 0;
    if (!glyphBounds(f, width, height))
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
            whole = readField(f, id) && readSize(f, size) && skipBytes(f, size) &&
                    readField(f, type);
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

std::size_t virtualMemoryBytes()
{
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs in the forked child and never returns. Only the forking thread exists here, so it
// keeps to memory, files and memory bitmaps: no display, no sound, no exit handlers.
[[noreturn]] void trialLoad(const char* fileName)
{
    // The library's own crash handlers would try to shut down the parent's display.
    const int fatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGTERM, SIGINT,
                         SIGQUIT};
    for (int s : fatal)
        signal(s, SIG_DFL);
    // A file that crashes the library here is expected; its complaints are not the game's.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }

    const rlim_t memoryBound = virtualMemoryBytes() + trialMemoryBytes;
    const rlimit memory{memoryBound, memoryBound};
    const rlimit cpu{trialCpuSeconds, trialCpuSeconds};
    if (setrlimit(RLIMIT_AS, &memory) != 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
        _exit(1);

    if (!everyObjectPresent(fileName))
        _exit(1);
    DATAFILE* data = load_datafile(fileName);
    if (!data)
        _exit(1);
    // Drawing is the child's own business: text encoded as UTF-8 reaches every glyph.
    set_uformat(U_UTF8);
    _exit(everyFontDraws(data) ? 0 : 1);
}

bool survivesTrialLoad(const char* fileName)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        trialLoad(fileName);

    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (waited >= trialWallMilliseconds) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        pauseOneMillisecond();
    }
}

}  // namespace

BITMAP* loadPicture(const char* fileName)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fileName, bytes) || !tgaIsSafe(bytes.data(), bytes.size()))
        return nullptr;
    MemoryReader reader{bytes.data(), static_cast<long>(bytes.size()), 0};
    PACKFILE* file = pack_fopen_vtable(&memoryVtable, &reader);
    if (!file)
        return nullptr;
    BITMAP* picture = load_tga_pf(file, nullptr);
    pack_fclose(file);
    return picture;
}

DATAFILE* loadDatafileSafely(const char* fileName)
{
    off_t size = 0;
    const int fd = openRegularFile(fileName, maxDatafileBytes, size);
    if (fd < 0)
        return nullptr;
    close(fd);
    if (!survivesTrialLoad(fileName))
        return nullptr;
    return load_datafile(fileName);
}

bool datafileObjectIs(const DATAFILE* data, int index, int type)
{
    if (!data || index < 0)
        return false;
    for (int i = 0; i < index; ++i) {
        if (data[i].type == DAT_END)
            return false;
    }
    return data[index].type != DAT_END && data[index].type == type && data[index].dat;
}
