#pragma once

#include <deque>

// Keys a test has typed and the game has not read yet, each as readkey gives it
// (scancode << 8). The library reads them through the hooks of installScriptedKeys.
extern std::deque<int> pendingKeys;

// Makes the library's keypressed and readkey read `pendingKeys`, and empties it.
void installScriptedKeys();
