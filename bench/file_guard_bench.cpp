/*
 * Times loading a picture and a datafile through the file guard, each beside the library's plain
 * load of the same file, so the difference within a pair is what the guard costs. The first
 * benchmark to call files() starts the library and writes the test files into a temporary
 * directory; later calls get the same paths. Each benchmark fetches its path before the timed
 * loop, so making the files is not measured.
 */
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "loading/file_guard.h"

namespace {

// Files written once into a directory of their own: a 160 x 160 picture (the size of the
// pad and holder pictures) and a datafile with two small fonts and a palette, like
// "font.dat".
struct Files {
    std::string picture;
    std::string datafile;
};

void drawGlyphGrid(const char* name, int cellW, int cellH)
{
    // An 8-bit sheet of 16 x 6 cells, each framed by one pixel of colour 255, which the font
    // import uses to find the glyphs. Cells of 8 x 10 make it 145 x 67 pixels.
    BITMAP* grid = create_bitmap_ex(8, 16 * (cellW + 1) + 1, 6 * (cellH + 1) + 1);
    clear_to_color(grid, 255);
    for (int c = 0; c < 95; ++c) {
        const int x0 = 1 + (c % 16) * (cellW + 1);
        const int y0 = 1 + (c / 16) * (cellH + 1);
        rectfill(grid, x0, y0, x0 + cellW - 1, y0 + cellH - 1, 0);
        line(grid, x0, y0 + c % cellH, x0 + cellW - 1, y0 + cellH - 1, 1);
    }
    PALETTE pal;
    get_palette(pal);
    save_bitmap(name, grid, pal);
    destroy_bitmap(grid);
}

const Files& files()
{
    static const Files made = [] {
        startBenchLibrary();
        char dir[] = "/tmp/tarvelin-bench-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        const std::string base = dir;
        Files f{base + "/pad.tga", base + "/font.dat"};

        BITMAP* picture = create_bitmap(160, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                putpixel(picture, x, y, makecol(x, y, (x * y) & 255));
        save_bitmap(f.picture.c_str(), picture, nullptr);
        destroy_bitmap(picture);

        drawGlyphGrid((base + "/a.pcx").c_str(), 8, 10);
        drawGlyphGrid((base + "/b.pcx").c_str(), 12, 16);
        const std::string dat = "/usr/bin/dat -a -c2 -s1 font.dat ";
        // The cd lets dat use bare names and affects only the child shell. Each run adds objects
        // of one type, and the && chain turns a failed step into a non-zero status.
        const std::string command = "cd " + base + " && (" + dat + "-t FONT a.pcx b.pcx && " + dat +
                                    "-t PAL a.pcx) >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            std::abort();
        return f;
    }();
    return made;
}

void BM_FileGuardPicture(benchmark::State& state)
{
    const char* name = files().picture.c_str();
    for (auto _ : state) {
        BITMAP* b = loadPicture(name);
        benchmark::DoNotOptimize(b);
        // Freed in every pass, so the timing includes it; a 32-bit picture left behind would cost
        // 102,400 bytes a pass.
        destroy_bitmap(b);
    }
}
BENCHMARK(BM_FileGuardPicture)->Unit(benchmark::kMicrosecond);

void BM_FileGuardPicturePlainLoad(benchmark::State& state)
{
    const char* name = files().picture.c_str();
    for (auto _ : state) {
        BITMAP* b = load_bitmap(name, nullptr);
        benchmark::DoNotOptimize(b);
        destroy_bitmap(b);
    }
}
BENCHMARK(BM_FileGuardPicturePlainLoad)->Unit(benchmark::kMicrosecond);

// Includes the fork, the trial load with every glyph drawn, and the real load.
void BM_FileGuardDatafile(benchmark::State& state)
{
    const char* name = files().datafile.c_str();
    for (auto _ : state) {
        DATAFILE* d = loadDatafileSafely(name);
        if (!d)
            state.SkipWithError("the datafile did not load");
        unload_datafile(d);
    }
}
BENCHMARK(BM_FileGuardDatafile)->Unit(benchmark::kMicrosecond);

void BM_FileGuardDatafilePlainLoad(benchmark::State& state)
{
    const char* name = files().datafile.c_str();
    for (auto _ : state) {
        DATAFILE* d = load_datafile(name);
        benchmark::DoNotOptimize(d);
        unload_datafile(d);
    }
}
BENCHMARK(BM_FileGuardDatafilePlainLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
