#pragma once

#include "engine/pointer_input.h"

// All that the person at this computer gives the game in one logic tick: the pointer, the
// two keys the game looks at while they are held, and the keys typed that the game reads
// in this tick. The library fills it live, a recording fills it in a replay, so a tick
// played back is the tick that was played.
struct TickInput {
    // The library's keyboard buffer holds as many; a tick never reads more.
    static constexpr int MOST_KEYS = 64;

    PointerInput pointer;
    bool escape = false;     // Escape held
    bool backspace = false;  // Backspace held
    int keyCount = 0;
    int keys[MOST_KEYS] = {};  // as readkey gives them: scancode << 8 | character

    // False when the tick already holds MOST_KEYS.
    bool addKey(int typed)
    {
        if (keyCount >= MOST_KEYS)
            return false;
        keys[keyCount++] = typed;
        return true;
    }
};
