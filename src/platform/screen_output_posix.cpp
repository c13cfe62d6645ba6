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
