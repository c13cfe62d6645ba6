#pragma once

struct BITMAP;
struct DATAFILE;
struct FONT;

extern DATAFILE* fontData;
// The library's font until "font.dat" supplies its own.
extern FONT* smallFont;
extern FONT* bigFont;
// The pointer picture: "cursor.tga", or the library's arrow.
extern BITMAP* cursorSprite;

// Never fails: every missing file has a fallback. Always returns 0.
int loadFonts();
void freeFonts();
