#include "loading/fonts.h"

#include <allegro.h>

#include "loading/datafile_trial.h"
#include "loading/file_guard.h"

DatafilePtr fontData;
FONT* smallFont = font;
FONT* bigFont = font;
BITMAP* cursorSprite = mouse_sprite;

namespace {

// "cursor.tga" while it is loaded; cursorSprite shows it or the library's arrow.
BitmapPtr cursorPicture;

// A datafile without two fonts and a palette in front is treated as missing.
bool holdsFontsAndPalette(const DATAFILE* data)
{
    return datafileObjectIs(data, 0, DAT_FONT) && datafileObjectIs(data, 1, DAT_FONT) &&
           datafileObjectIs(data, 2, DAT_PALETTE);
}

}  // namespace

void loadFonts(DatafileTrial* started)
{
    freeFonts();
    fontData.reset(started ? started->load() : loadDatafileSafely("font.dat"));
    if (fontData && !holdsFontsAndPalette(fontData.get()))
        fontData.reset();
    if (fontData) {
        smallFont = static_cast<FONT*>(fontData[0].dat);
        bigFont = static_cast<FONT*>(fontData[1].dat);
        set_palette(static_cast<RGB*>(fontData[2].dat));
    }
    // Text is drawn without a background everywhere: every call passes -1 for it.

    cursorPicture.reset(loadPicture("cursor.tga"));
    cursorSprite = cursorPicture ? cursorPicture.get() : mouse_sprite;
}

void freeFonts()
{
    // The fonts live inside the datafile, so they go back to the library's before it goes.
    smallFont = font;
    bigFont = font;
    fontData.reset();
    cursorSprite = mouse_sprite;
    cursorPicture.reset();
}
