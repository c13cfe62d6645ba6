/*
 * Lets drawing code run with no display, and tests run in a directory of their own. startHeadless
 * gives the library a fake driver and a memory bitmap as its screen, and colourAt reads pixels
 * back from a bitmap of any depth; TempWorkDir moves the process into a fresh directory for as
 * long as it lives.
 */
#include "support/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

void startHeadless(int width, int height, int depth)
{
    static bool started = false;
    static GFX_DRIVER fakeDriver;
    // The library is installed once per process; later calls only set the depth and size again and
    // replace the screen, freeing the last one.
    if (!started) {
        set_uformat(U_ASCII);
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
            throw std::runtime_error("the library did not start headless");
        started = true;
    }
    set_color_depth(depth);
    if (screen)
        destroy_bitmap(screen);
    // Loading "font.dat" sets its palette, which in 256 colours goes to the driver.
    fakeDriver.set_palette = [](const RGB*, int, int, int) {};
    fakeDriver.w = width;
    fakeDriver.h = height;
    gfx_driver = &fakeDriver;
    screen = create_bitmap(width, height);
}

Rgb colourAt(BITMAP* bitmap, int x, int y)
{
    const int depth = bitmap_color_depth(bitmap);
    const int c = getpixel(bitmap, x, y);
    return Rgb{getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)};
}

TempWorkDir::TempWorkDir()
{
    namespace fs = std::filesystem;
    // The same tests run on Windows, which has no mkdtemp: a random name, made or retried.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt) {
        const fs::path candidate = base / ("tarvelin-test-" + std::to_string(random()));
        // A name already taken makes create_directory return false, so the loop tries another.
        std::error_code error;
        if (fs::create_directory(candidate, error))
            dir = candidate.generic_string();
    }
    if (dir.empty())
        throw std::runtime_error("no temporary directory could be made");
    previous = fs::current_path().string();
    fs::current_path(dir);
}

TempWorkDir::~TempWorkDir()
{
    std::error_code error;
    // The process must leave the directory before it is removed, as Windows does not delete a
    // current directory. The error codes report a failure without throwing from the destructor.
    std::filesystem::current_path(previous, error);
    if (!error)
        std::filesystem::remove_all(dir, error);
}

void TempWorkDir::write(const std::string& name, const std::string& content) const
{
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out << content;
}

std::string TempWorkDir::read(const std::string& name) const
{
    // A file that does not exist reads as an empty string.
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
