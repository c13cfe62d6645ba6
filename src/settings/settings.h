#pragma once

// The one process-wide block of settings, named after the keys of "darts.ini".
// The initialisers are the compiled-in values used when the file lacks a key.
struct Settings {
    int w = 640;          // [GENERAL] requested screen width in pixels
    int h = 480;          // [GENERAL] requested screen height in pixels
    int bpp = 32;         // [GENERAL] requested colour depth
    int fullscreen = 0;   // [GENERAL] 0 = window, anything else = autodetected mode
    int fps = 50;         // [GENERAL] logic ticks per second
    int difficulty = 2;   // [GAME] 0..4; higher gives a shorter throw window
    int maxPoints = 501;  // [GAME] starting score of both players
    int doubleIn = 0;     // [GAME] non-zero: the score moves only from a double
    int doubleOut = 0;    // [GAME] non-zero: the game ends only on a double
    // [BOARD] rim1..rim6: ring radii in whole percent of the board radius.
    // They get their values in loadSettings, never before.
    int rims[6] = {0, 0, 0, 0, 0, 0};
};

extern Settings settings;

// Fills `settings` from the file; a missing file, section or key keeps the current value.
// An fps outside 1..1000 or a difficulty that would make the throw window divide by zero
// or by a negative number keeps the value it had before loading.
void loadSettings(const char* fileName);

// Writes all fifteen keys, whether they changed or not.
void saveSettings(const char* fileName);
