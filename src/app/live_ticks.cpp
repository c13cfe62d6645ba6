/*
 * Fills a tick's input from Allegro's current mouse and keyboard state; typed keys come singly
 * through readKey, so keyCount stays zero.
 */
#include "app/live_ticks.h"

#include <allegro.h>

bool LiveTicks::next(TickInput& input)
{
    input.pointer = framePointer();
    input.escape = key[KEY_ESC] != 0;
    input.backspace = key[KEY_BACKSPACE] != 0;
    input.keyCount = 0;
    return true;
}

bool LiveTicks::readKey(int& typed)
{
    // readkey waits when the buffer is empty, so it is called only once a key is there.
    if (!keypressed())
        return false;
    typed = readkey();
    return true;
}

PointerInput LiveTicks::framePointer() const
{
    return PointerInput{mouse_x, mouse_y, mouse_b};
}
