#include "platform/screen_output.h"

#include <allegro.h>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#endif

void sendScreenNow()
{
#ifdef ALLEGRO_WITH_XWINDOWS
    // The library's lock: its background thread uses the same connection.
    XLOCK();
    if (_xwin.display)
        XFlush(_xwin.display);
    XUNLOCK();
#endif
}

bool screenReadsLikeMemory()
{
#ifdef ALLEGRO_WITH_XWINDOWS
    // The X11 drivers keep the window's picture in a shared-memory image (or, at a depth the
    // display lacks, a copy of their own), which the X server is sent from.
    return gfx_driver && (gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN);
#else
    return false;
#endif
}
