#include "platform/display_hold.h"

#include <allegro.h>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// A connection dropped by the server's reset is dropped only when another client's exit
// meets it; a server that refuses refuses every time, so a few tries tell the two apart.
const int CONNECT_TRIES = 5;

}  // namespace

DisplayHold::DisplayHold()
{
    const char* const name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        failure = "no display: DISPLAY is not set";
        return;
    }
    // The library asks for a thread-safe Xlib, which has to come before any other call.
    XInitThreads();
    for (int i = 0; i < CONNECT_TRIES && connection == nullptr; ++i)
        connection = XOpenDisplay(name);
    if (connection == nullptr)
        failure = std::string("the display \"") + name + "\" could not be opened";
}

void DisplayHold::release()
{
    if (connection != nullptr)
        XCloseDisplay(static_cast<Display*>(connection));
    connection = nullptr;
}

#else

DisplayHold::DisplayHold() = default;

void DisplayHold::release() {}

#endif

DisplayHold::~DisplayHold()
{
    release();
}
