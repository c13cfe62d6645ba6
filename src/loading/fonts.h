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

// Never fails: every missing file has a fallback, so it always returns 0; the number is
// the start-up's, whose step for the fonts keeps its out-of-memory check for a loader that
// one day can fail. A second load first frees the first. "font.dat" comes from `started` when a trial of it was started earlier.
int loadFonts(DatafileTrial* started = nullptr);
// Back to the library's font and arrow.
void freeFonts();
