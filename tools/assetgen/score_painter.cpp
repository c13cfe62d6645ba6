/*
 * Paints the score board as labelled panels, plus a separate strip of digits sized for the dark
 * windows in its number row. The constructor derives the digit size from the board's size, and
 * both the windows and the strip use it, so the two match. Each picture is a new bitmap that the
 * caller must destroy. The rasterizers are borrowed and their size is set again before each use,
 * so the pictures can be made in any order.
 */
#include "score_painter.h"

#include <allegro.h>

#include <algorithm>
#include <stdexcept>

#include "paint_kit.h"
#include "text_rasterizer.h"

namespace {

// The game stamps each number at (field left + 6, row top + 4), glyphs one pixel apart.
const int digitInsetX = 6;
const int digitInsetY = 4;

const Colour lcd{26, 12, 6};  // the display's glass, the ground the digits blend into
const Colour lit{255, 178, 40};
const Colour caption{150, 120, 96};

// top and bottom feed the gradient, light and dark the bevel, text the label. The styles below are
// filled in this order.
struct CellStyle {
    Colour top, bottom, light, dark, text;
};

const CellStyle normalStyle{
    {50, 58, 78}, {30, 35, 50}, {92, 104, 132}, {12, 14, 22}, {178, 188, 206}};
const CellStyle litStyle{
    {255, 214, 96}, {228, 142, 26}, {255, 244, 190}, {110, 60, 8}, {44, 22, 2}};

BITMAP* newBitmap(int w, int h)
{
    // The depth is given outright, so the result does not depend on set_color_depth.
    BITMAP* bmp = create_bitmap_ex(32, w, h);
    if (!bmp)
        throw std::runtime_error("out of memory");
    return bmp;
}

}  // namespace

ScorePainter::ScorePainter(int width, int height, TextRasterizer& sans, TextRasterizer& condensed,
                           TextRasterizer& mono)
    : w(width),
      h(height),
      sans(sans),
      condensed(condensed),
      mono(mono)
{
    // At 160 by 120 the field is 40 wide, so glyph is (40 - 12 - 2) / 3 = 8 and glyphH is 30 - 8 -
    // 8 = 14.
    const int field = (w / 2) / 2;
    // Three glyphs and their two gaps, with room for the display's frame on either side.
    glyph = (field - 2 * digitInsetX - 2) / 3;
    glyphH = h / 4 - 2 * digitInsetY - 8;
    if (glyph < 4 || glyphH < 6)
        throw std::runtime_error("score board too small for its digits");
}

void ScorePainter::cell(BITMAP* bmp, int x, int y, int cw, int chh, const char* label, int size,
                        bool highlighted, TextRasterizer& font)
{
    const CellStyle& s = highlighted ? litStyle : normalStyle;
    verticalGradient(bmp, x, y, cw, chh, s.top, s.bottom);
    bevel(bmp, x, y, cw, chh, s.light, s.dark);
    drawTextCentred(bmp, font, label, size, x + cw / 2, y + chh / 2, cw - 6, s.text);
}

void ScorePainter::numberRow(BITMAP* bmp)
{
    const int ch = h / 4;
    const int field = (w / 2) / 2;
    const char* captions[4] = {"P1", "DART", "TURN", "P2"};
    verticalGradient(bmp, 0, ch, w, ch, Colour{40, 30, 26}, Colour{24, 18, 16});
    bevel(bmp, 0, ch, w, ch, Colour{84, 66, 56}, Colour{8, 6, 6});
    for (int k = 0; k < 4; ++k) {
        // Multiplying before halving puts column 2 exactly at w / 2, even when w / 2 is odd.
        const int fx = (k * (w / 2)) / 2;
        const int digitsW = 3 * glyph + 2;
        const int gx = fx + digitInsetX - 2;
        const int gy = ch + digitInsetY - 2;
        // The glass reaches two pixels beyond the digits on every side. rectfill includes its far
        // corner, so 26 pixels of digits get a window 30 wide.
        rectfill(bmp, gx, gy, gx + digitsW + 3, gy + glyphH + 3, toPixel(bmp, lcd));
        // The dark colour is passed as the light one and the reverse, so the window looks sunken
        // rather than raised.
        bevel(bmp, gx - 1, gy - 1, digitsW + 6, glyphH + 6, Colour{8, 4, 2}, Colour{110, 90, 76});
        const int captionTop = gy + glyphH + 5;
        const int captionMid = (captionTop + ch * 2) / 2;
        drawTextCentred(bmp, sans, captions[k], 8, fx + field / 2, captionMid, field - 4, caption);
    }
}

BITMAP* ScorePainter::board(bool highlighted)
{
    const int hw = w / 2;
    const int ch = h / 4;
    BITMAP* bmp = newBitmap(w, h);
    // Cell sizes are rounded down, so pixels left over at the right or bottom stay black.
    clear_to_color(bmp, toPixel(bmp, Colour{0, 0, 0}));

    cell(bmp, 0, 0, hw, ch, "PLAYER 1", 13, highlighted, sans);
    cell(bmp, hw, 0, hw, ch, "PLAYER 2", 13, highlighted, sans);
    numberRow(bmp);
    const char* types[4] = {"301", "501", "701", "901"};
    for (int k = 0; k < 4; ++k)
        cell(bmp, (k * hw) / 2, 2 * ch, hw / 2, ch, types[k], 15, highlighted, sans);
    cell(bmp, 0, 3 * ch, hw, ch, "DOUBLE IN", 13, highlighted, condensed);
    cell(bmp, hw, 3 * ch, hw, ch, "DOUBLE OUT", 13, highlighted, condensed);
    return bmp;
}

BITMAP* ScorePainter::digits()
{
    BITMAP* bmp = newBitmap(10 * glyph, glyphH);
    clear_to_color(bmp, toPixel(bmp, maskColour()));
    // Squeezed to fit the tall, narrow cell like the digits of a scoreboard display.
    mono.setPixelSize(glyph + 2, glyphH + 5);
    for (int d = 0; d < 10; ++d) {
        const GlyphImage g = mono.glyph(static_cast<char>('0' + d));
        // The limits start inverted, so the first inked pixel sets both.
        int top = g.coverage.h;
        int bottom = -1;
        for (int y = 0; y < g.coverage.h; ++y)
            for (int x = 0; x < g.coverage.w; ++x)
                if (g.coverage.at(x, y) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const int ox = d * glyph + (glyph - g.coverage.w) / 2;
        // Centres the inked rows, not the whole coverage. Ink in rows 3 to 12 of a 14-high cell
        // gives (14 - 10) / 2 - 3 = -1, so it starts at row 2.
        const int oy = (glyphH - (bottom - top + 1)) / 2 - top;
        for (int y = 0; y < g.coverage.h; ++y) {
            for (int x = 0; x < g.coverage.w; ++x) {
                // A glyph wider than its cell has a negative inset, and the bounds test below cuts
                // it off before it spills into the neighbouring digit.
                const int a = g.coverage.at(x, y);
                const int px = ox + x;
                const int py = oy + y;
                // Edge pixels are blended into the display's glass, which is what the game
                // shows around them; untouched pixels stay mask so the row shows through.
                if (a > 0 && px >= d * glyph && px < (d + 1) * glyph && py >= 0 && py < glyphH)
                    putpixel(bmp, px, py, toPixel(bmp, mix(lcd, lit, a / 255.0f)));
            }
        }
    }
    return bmp;
}
