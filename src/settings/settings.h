#pragma once

#include "result/status.h"
#include "rules/x01.h"

// The block of settings, named after the keys of "darts.ini". A value: the game holds the
// one it plays by and hands it, or what is needed of it, to whatever reads it.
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
    int rims[6] = {3, 7, 48, 53, 88, 93};
};

// The X01 rules that the settings choose: their starting score, double in and double out.
X01Rules rulesOf(const Settings& chosen);

// Fills `into` from the file; a missing file, section or key keeps the current value,
// except the rims, which start from their defaults. Only a regular file of at most
// MAX_SETTINGS_BYTES is read; anything else (a FIFO, a device, a huge or unreadable file)
// reads as missing and is left alone.
// An fps outside 1..1000 or a difficulty that would make the throw window divide by zero
// or by a negative number keeps the value it had before loading; a rim outside
// MIN_RIM..MAX_RIM (rim2: from 1) keeps its default.
void loadSettings(const char* fileName, Settings& into);

// Writes all fifteen keys of `values` into the file, all or nothing, keeping every other line as it
// is; a link is followed and its target updated. A file that exists but cannot be read
// is never overwritten. Fails when nothing was written, and is done with a note when only
// the sync after the write failed; either way the message is also the line on stderr.
Status saveSettings(const char* fileName, const Settings& values);

// The game's own file has some 250 bytes; this leaves room for pages of the player's
// notes and is still read and parsed in a moment. A larger file is no settings file.
const int MAX_SETTINGS_BYTES = 64 * 1024;
// 100 is the board's edge: the painted disc ends there, and every point outside the
// bitmap then stays a miss. Below 0 a ring has no size; rim2 is painted at rim2 - 1.
const int MIN_RIM = 0;
const int MAX_RIM = 100;
