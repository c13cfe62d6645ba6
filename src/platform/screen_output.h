#pragma once

// Sends what was just drawn on the screen to the display at once. The library leaves its
// X requests in the connection's buffer until its background thread next flushes it, up
// to 10 ms later; a frame presented now should be seen now.
void sendScreenNow();

// Whether the screen's pixels lie in the program's own memory, so that reading them back
// costs no more than reading a memory bitmap; a screen in video memory reads slowly.
bool screenReadsLikeMemory();
