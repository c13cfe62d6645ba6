#include "platform/screen_output.h"

#include <windows.h>

// The library's Windows drivers blit to the window through GDI or DirectDraw at once; GDI
// may still hold a batch of calls of this thread.
void sendScreenNow()
{
    GdiFlush();
}

// The DirectDraw drivers may keep the screen in video memory, which reads slowly.
bool screenReadsLikeMemory()
{
    return false;
}
