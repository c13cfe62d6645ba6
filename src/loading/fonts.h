#pragma once

#include "loading/ink.h"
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

// smallFont with its own shades taken to `ink`'s, to draw with -1 where the font in a plain
// colour would paint its dark rim in that colour too. Made by loadFonts, freed by freeFonts;
// null with the library's font (one colour is all it has) or when no copy could be made.
FONT* tintedSmallFont(Ink ink);
