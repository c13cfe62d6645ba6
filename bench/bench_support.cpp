#include "bench_support.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

void startBenchLibrary()
{
    static const bool started = [] {
        // The game reads and draws its texts as ASCII; set before the library starts.
        set_uformat(U_ASCII);
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
            std::abort();
        return true;
    }();
    (void)started;
    set_color_depth(32);
}

void useBenchScreen(int width, int height)
{
    startBenchLibrary();
    // SYSTEM_NONE has no display: a driver that only carries the size, and a memory
    // screen, are all SCREEN_W, SCREEN_H and the game's flip need.
    static GFX_DRIVER sizeOnly;
    if (screen && screen->w == width && screen->h == height)
        return;
    if (screen)
        destroy_bitmap(screen);
    sizeOnly.w = width;
    sizeOnly.h = height;
    gfx_driver = &sizeOnly;
    screen = create_bitmap(width, height);
    if (!screen)
        std::abort();
}
