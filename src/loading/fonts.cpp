#include "loading/fonts.h"

#include <allegro.h>

#include <array>

#include "loading/datafile_trial.h"
#include "loading/file_guard.h"
#include "loading/font_tint.h"

DatafilePtr fontData;
FONT* smallFont = font;
FONT* bigFont = font;
BITMAP* cursorSprite = mouse_sprite;

namespace {

// "cursor.tga" while it is loaded; cursorSprite shows it or the library's arrow.
BitmapPtr cursorPicture;

// The small font in each ink, made once while "font.dat" is loaded; empty otherwise.
std::array<FontPtr, INK_COUNT> tintedSmall;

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
        // After the palette: in 256 colours the copies take the nearest of its entries.
        for (int i = 0; i < INK_COUNT; ++i)
            tintedSmall[i] = tintedFont(smallFont, inkRgb(static_cast<Ink>(i)));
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
    for (FontPtr& tinted : tintedSmall)
        tinted.reset();
    fontData.reset();
    cursorSprite = mouse_sprite;
    cursorPicture.reset();
}

FONT* tintedSmallFont(Ink ink)
{
    return tintedSmall[static_cast<int>(ink)].get();
}
