/*
 * Stands a memory bitmap and a driver record holding only a size in for Allegro's display. The
 * destructor clears the library's pointers to them.
 */
#include "app/headless_screen.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

namespace {

// SCREEN_W and SCREEN_H read the driver's size; the driver does nothing else here.
GFX_DRIVER memoryDriver;

}  // namespace

bool HeadlessScreen::start(int width, int height, int depth)
{
    // Allegro needs its text format chosen before it is initialised.
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return false;
    set_color_depth(depth);
    memoryDriver.w = width;
    memoryDriver.h = height;
    gfx_driver = &memoryDriver;
    made = create_bitmap(width, height);
    screen = made;
    return made != nullptr;
}

HeadlessScreen::~HeadlessScreen()
{
    if (!made)
        return;
    // A screen or driver set by someone else since then is left in place.
    if (screen == made)
        screen = nullptr;
    destroy_bitmap(made);
    if (gfx_driver == &memoryDriver)
        gfx_driver = nullptr;
}
