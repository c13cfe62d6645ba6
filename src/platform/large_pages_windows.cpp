#include "platform/large_pages.h"

// Windows gives large pages only to a process holding the right to lock memory, and only
// to memory allocated as such; there is no advice to give for memory already there.
void adviseLargePages(BITMAP*) {}
