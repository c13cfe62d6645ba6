#include "loading/fonts.h"

#include <allegro.h>

#include "loading/file_guard.h"

DATAFILE* fontData = nullptr;
FONT* smallFont = font;
FONT* bigFont = font;
BITMAP* cursorSprite = mouse_sprite;

namespace {

// A datafile without two fonts and a palette in front is treated as missing.
bool holdsFontsAndPalette(const DATAFILE* data)
{
    return datafileObjectIs(data, 0, DAT_FONT) && datafileObjectIs(data, 1, DAT_FONT) &&
           datafileObjectIs(data, 2, DAT_PALETTE);
}

}  // namespace

int loadFonts()
{
    fontData = loadDatafileSafely("font.dat");
    if (fontData && !holdsFontsAndPalette(fontData)) {
        unload_datafile(fontData);
        fontData = nullptr;
    }
    if (fontData) {
        smallFont = static_cast<FONT*>(fontData[0].dat);
        bigFont = static_cast<FONT*>(fontData[1].dat);
        set_palette(static_cast<RGB*>(fontData[2].dat));
    }
    // Text is drawn without a background everywhere: every call passes -1 for it.

    cursorSprite = loadPicture("cursor.tga");
    if (!cursorSprite)
        cursorSprite = mouse_sprite;
    return 0;
}

void freeFonts()
{
    if (fontData) {
        unload_datafile(fontData);
        fontData = nullptr;
    }
    if (cursorSprite != mouse_sprite) {
        destroy_bitmap(cursorSprite);
        cursorSprite = mouse_sprite;
    }
}
