#pragma once

#include "loading/owned.h"

// "font.dat" while it is loaded; smallFont and bigFont point into it.
extern DatafilePtr fontData;
// The library's font until "font.dat" supplies its own.
extern FONT* smallFont;
extern FONT* bigFont;
// The pointer picture: "cursor.tga", or the library's arrow.
extern BITMAP* cursorSprite;

// Never fails: every missing file has a fallback. Always returns 0. A second load first
// frees the first.
int loadFonts();
// Back to the library's font and arrow.
void freeFonts();
