/*
 * Sleeps through the system's millisecond call, whose real length follows the system timer.
 */
#include "platform/platform.h"

#include <windows.h>

void pauseOneMillisecond()
{
    Sleep(1);
}
