#include "replay/replay_ticks.h"

#include <string>

bool ReplayTicks::next(TickInput& input)
{
    if (finished())
        return false;
    // Checked when decoded, so this cannot fail; a failure ends the replay all the same.
    if (!decodeTick(recording.ticks, at, last).ok()) {
        count = recording.tickCount;
        return false;
    }
    ++count;
    keysRead = 0;
    input = last;
    input.keyCount = 0;
    return true;
}

bool ReplayTicks::readKey(int& typed)
{
    if (keysRead >= last.keyCount)
        return false;
    typed = last.keys[keysRead++];
    return true;
}
