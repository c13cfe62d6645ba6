#include "platform/screen_output.h"

#include <windows.h>

// The library's Windows drivers blit to the window through GDI or DirectDraw at once; GDI
// may still hold a batch of calls of this thread.
void sendScreenNow()
{
    GdiFlush();
}
