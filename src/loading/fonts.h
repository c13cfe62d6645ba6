#pragma once

#include "loading/owned.h"

class DatafileTrial;

// "font.dat" while it is loaded; smallFont and bigFont point into it.
extern DatafilePtr fontData;
// The library's font until "font.dat" supplies its own.
extern FONT* smallFont;
extern FONT* bigFont;
// The pointer picture: "cursor.tga", or the library's arrow.
extern BITMAP* cursorSprite;

// Cannot fail: every missing or unsafe file has a fallback, the library's font or arrow.
// A second load first frees the first. "font.dat" comes from `started` when a trial of it
// was started earlier.
void loadFonts(DatafileTrial* started = nullptr);
// Back to the library's font and arrow.
void freeFonts();
