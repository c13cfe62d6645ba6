/*
 * Turns text into grey coverage bitmaps through FreeType, one glyph at a time. A pixel size has to
 * be set first: setPixelSize runs measure, and the two extremes it finds give every box its height
 * and baseline. render takes its width from textWidth, then fetches the glyphs again and merges
 * them along a moving pen. Loads share the face's single glyph slot, so glyph copies the pixels
 * out before the next load overwrites them.
 */
#include "text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace {

FT_Face asFace(void* face)
{
    return static_cast<FT_Face>(face);
}

}  // namespace

TextRasterizer::TextRasterizer(const std::string& fontFile)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        throw std::runtime_error("FreeType did not start");
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &f) != 0)
        throw std::runtime_error("cannot open font " + fontFile);
    face = f;
}

TextRasterizer::~TextRasterizer()
{
    // The face goes first: FT_Done_FreeType also destroys faces still open, so the reverse order
    // would release it twice.
    if (face)
        FT_Done_Face(asFace(face));
    if (library)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

void TextRasterizer::setPixelSize(int pixels)
{
    setPixelSize(pixels, pixels);
}

void TextRasterizer::setPixelSize(int width, int height)
{
    if (FT_Set_Pixel_Sizes(asFace(face), width, height) != 0)
        throw std::runtime_error("font cannot be sized");
    measure();
}

void TextRasterizer::measure()
{
    // The font's own ascender and descender leave room for accents we never draw;
    // the printable ASCII set alone decides the line height.
    maxAscent = 0;
    maxDescent = 0;
    for (int c = 33; c <= 126; ++c) {
        if (FT_Load_Char(asFace(face), c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = asFace(face)->glyph;
        maxAscent = std::max(maxAscent, slot->bitmap_top);
        // Rows below the baseline: a glyph 10 rows high with bitmap_top 7 reaches down 3.
        maxDescent = std::max(maxDescent, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
    }
}

GlyphImage TextRasterizer::glyph(char c)
{
    // Each byte is one character code, so UTF-8 sequences are not joined. Without the cast, a
    // signed char above 127 would turn into a huge code.
    if (FT_Load_Char(asFace(face), static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0)
        throw std::runtime_error(std::string("no glyph for ") + c);
    const FT_GlyphSlot slot = asFace(face)->glyph;
    const FT_Bitmap& bm = slot->bitmap;

    GlyphImage g;
    // The advance is in 64ths of a pixel; adding 32 rounds to the nearest: 420 gives 452 >> 6 = 7.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.coverage.w = static_cast<int>(bm.width);
    g.coverage.h = maxAscent + maxDescent;
    g.coverage.a.assign(static_cast<size_t>(g.coverage.w * g.coverage.h), 0);
    // Puts all glyphs on one baseline: with maxAscent 12, a glyph of bitmap_top 9 starts at row 3.
    // Characters outside the measured set may stick out and are cropped below.
    const int top = maxAscent - slot->bitmap_top;
    for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= g.coverage.h)
            continue;
        // Source rows are pitch bytes apart, which can be more than the width.
        for (int x = 0; x < g.coverage.w; ++x)
            g.coverage.a[ty * g.coverage.w + x] = bm.buffer[y * bm.pitch + x];
    }
    return g;
}

int TextRasterizer::textWidth(const std::string& text)
{
    int pen = 0;
    int right = 0;
    for (char c : text) {
        const GlyphImage g = glyph(c);
        // The last glyph's pixels may reach past its advance, while a trailing space has only an
        // advance, so the larger of the two counts.
        right = std::max(right, pen + g.left + g.coverage.w);
        pen += g.advance;
    }
    return std::max(pen, right);
}

Coverage TextRasterizer::render(const std::string& text)
{
    Coverage out;
    out.w = textWidth(text);
    out.h = maxAscent + maxDescent;
    out.a.assign(static_cast<size_t>(out.w * out.h), 0);
    int pen = 0;
    for (char c : text) {
        const GlyphImage g = glyph(c);
        for (int y = 0; y < g.coverage.h; ++y) {
            for (int x = 0; x < g.coverage.w; ++x) {
                const int tx = pen + g.left + x;
                if (tx < 0 || tx >= out.w)
                    continue;
                std::uint8_t& dst = out.a[y * out.w + tx];
                // Where neighbouring boxes overlap, the stronger coverage wins; overwriting would
                // let an empty margin erase the previous glyph, and adding could overflow the
                // byte.
                dst = static_cast<std::uint8_t>(std::max<int>(dst, g.coverage.at(x, y)));
            }
        }
        pen += g.advance;
    }
    return out;
}
