/*
 * Hands both names to Allegro's X11 call, or does nothing when Allegro lacks X11 support.
 */
#include "platform/window_class.h"

#include <allegro.h>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#endif

void nameWindowClass(const char* name, const char* className)
{
#ifdef ALLEGRO_WITH_XWINDOWS
    xwin_set_window_name(name, className);
#else
    (void)name;
    (void)className;
#endif
}
