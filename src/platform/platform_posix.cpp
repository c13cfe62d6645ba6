/*
 * Sleeps through nanosleep; a signal may end the pause early.
 */
#include "platform/platform.h"

#include <ctime>

void pauseOneMillisecond()
{
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
}
