#pragma once

#include "engine/pointer_input.h"

// One tick's input of play: the pointer of the player to throw and the two keys of play.
struct PlayInput {
    PointerInput pointer;
    bool escape = false;    // held: the menu opens after the tick's play
    bool takeBack = false;  // Backspace went down in this tick
};
