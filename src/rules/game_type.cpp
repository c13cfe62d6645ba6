/*
 * Finds a starting score by linear search: 701 gives 2.
 */
#include "rules/game_type.h"

int gameTypeIndex(int maxPoints)
{
    for (int i = 0; i < GAME_TYPE_COUNT; ++i) {
        if (GAME_TYPES[i] == maxPoints)
            return i;
    }
    return 0;
}
