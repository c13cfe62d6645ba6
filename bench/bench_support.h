#pragma once

// Every benchmark file of the one executable starts the library through here, so it
// starts once, in the game's text format, whichever file's benchmark runs first.
void startBenchLibrary();

// Gives the headless library a screen of this size (32-bit), so code that reads
// SCREEN_W and SCREEN_H lays itself out as in a real mode of that size.
void useBenchScreen(int width, int height);
