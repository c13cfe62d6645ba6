/*
 * Runs Allegro with no system driver and a memory bitmap as the screen, reads pixels back as
 * colours, and gives a test its own working directory. The library is installed once per process,
 * while the screen is replaced at each start.
 */
#include "support/headless.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

void startHeadless(int width, int height, int depth)
{
    static bool started = false;
    // Static because gfx_driver keeps pointing at it after the function returns; SCREEN_W and
    // SCREEN_H read their sizes from it.
    static GFX_DRIVER fakeDriver;
    if (!started) {
        set_uformat(U_ASCII);
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
            throw std::runtime_error("the library did not start headless");
        started = true;
    }
    set_color_depth(depth);
    if (screen)
        destroy_bitmap(screen);
    fakeDriver.w = width;
    fakeDriver.h = height;
    gfx_driver = &fakeDriver;
    screen = create_bitmap(width, height);
}

Rgb colourAt(BITMAP* bitmap, int x, int y)
{
    // The bitmap's own depth decodes the pixel, since the current colour depth may have changed
    // since it was made.
    const int depth = bitmap_color_depth(bitmap);
    const int c = getpixel(bitmap, x, y);
    return Rgb{getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)};
}

TempWorkDir::TempWorkDir()
{
    // A writable array, as mkdtemp replaces the X's in place.
    char templ[] = "/tmp/tarvelin-test-XXXXXX";
    if (!mkdtemp(templ))
        throw std::runtime_error("mkdtemp failed");
    dir = templ;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        throw std::runtime_error("getcwd failed");
    previous = cwd;
    if (chdir(dir.c_str()) != 0)
        throw std::runtime_error("chdir failed");
}

TempWorkDir::~TempWorkDir()
{
    // Steps out before deleting; if that fails, the directory is left on disk.
    if (chdir(previous.c_str()) != 0)
        return;
    const std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0)
        return;
}

void TempWorkDir::write(const std::string& name, const std::string& content) const
{
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out << content;
}

std::string TempWorkDir::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
