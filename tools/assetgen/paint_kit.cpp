/*
 * Drawing helpers for the asset painters, which add soft edges, text and gradients to Allegro
 * bitmaps and save them as TGA. Glyph coverage and ellipse samples both end in blendPixel, which
 * clips to the bitmap, reads the colour beneath, mixes and writes back. Drawing text leaves its
 * final size set in the rasterizer that was passed in.
 */
#include "paint_kit.h"

#include <allegro.h>

#include <algorithm>
#include <stdexcept>

#include "text_rasterizer.h"

Colour mix(Colour a, Colour b, float t)
{
    // Adding 0.5 before truncating rounds to nearest for non-negative results: from 10 to 20 at t
    // = 0.25 gives 12.5, stored as 13. t is not clamped here.
    auto lerp = [t](int p, int q) { return static_cast<int>(p + (q - p) * t + 0.5f); };
    return Colour{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

int toPixel(BITMAP* bmp, Colour c)
{
    return makecol_depth(bitmap_color_depth(bmp), c.r, c.g, c.b);
}

Colour fromPixel(BITMAP* bmp, int pixel)
{
    const int depth = bitmap_color_depth(bmp);
    return Colour{getr_depth(depth, pixel), getg_depth(depth, pixel), getb_depth(depth, pixel)};
}

Colour maskColour()
{
    return Colour{255, 0, 255};
}

void blendPixel(BITMAP* bmp, int x, int y, Colour c, int alpha)
{
    // Tested before getpixel, so shapes may hang over the edge. Zero alpha leaves the pixel
    // untouched, mask colour included.
    if (alpha <= 0 || x < 0 || y < 0 || x >= bmp->w || y >= bmp->h)
        return;
    const Colour under = fromPixel(bmp, getpixel(bmp, x, y));
    putpixel(bmp, x, y, toPixel(bmp, mix(under, c, std::min(alpha, 255) / 255.0f)));
}

void drawCoverage(BITMAP* bmp, const Coverage& cov, int x, int y, Colour c)
{
    for (int j = 0; j < cov.h; ++j)
        for (int i = 0; i < cov.w; ++i)
            blendPixel(bmp, x + i, y + j, c, cov.at(i, j));
}

void drawTextCentred(BITMAP* bmp, TextRasterizer& text, const std::string& s, int pixelSize, int cx,
                     int cy, int maxWidth, Colour c)
{
    int size = pixelSize;
    text.setPixelSize(size);
    // The width is measured again after each step. Shrinking stops at size 6, and text that is
    // still too wide is drawn anyway.
    while (size > 6 && text.textWidth(s) > maxWidth)
        text.setPixelSize(--size);
    const Coverage cov = text.render(s);
    // Centre capitals and digits optically: the descent below the baseline is mostly empty.
    const int inkHeight = text.ascent();
    drawCoverage(bmp, cov, cx - cov.w / 2, cy - inkHeight / 2, c);
}

void verticalGradient(BITMAP* bmp, int x, int y, int w, int h, Colour top, Colour bottom)
{
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly the bottom colour. A single row takes the
        // top colour instead of dividing by zero.
        const float t = h > 1 ? static_cast<float>(j) / (h - 1) : 0.0f;
        hline(bmp, x, y + j, x + w - 1, toPixel(bmp, mix(top, bottom, t)));
    }
}

void bevel(BITMAP* bmp, int x, int y, int w, int h, Colour light, Colour dark)
{
    hline(bmp, x, y, x + w - 1, toPixel(bmp, light));
    vline(bmp, x, y, y + h - 1, toPixel(bmp, light));
    // The dark edges go last, so they own the top-right and bottom-left corners.
    hline(bmp, x, y + h - 1, x + w - 1, toPixel(bmp, dark));
    vline(bmp, x + w - 1, y, y + h - 1, toPixel(bmp, dark));
}

void softEllipse(BITMAP* bmp, float cx, float cy, float rx, float ry, Colour c)
{
    const int x0 = static_cast<int>(cx - rx) - 1;
    const int x1 = static_cast<int>(cx + rx) + 1;
    const int y0 = static_cast<int>(cy - ry) - 1;
    const int y1 = static_cast<int>(cy + ry) + 1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = (x + (sx + 0.5f) / 4 - cx) / rx;
                    const float py = (y + (sy + 0.5f) / 4 - cy) / ry;
                    if (px * px + py * py <= 1.0f)
                        ++inside;
                }
            }
            // 8 hits of 16 give alpha 127, all 16 give 255, and none draws nothing.
            blendPixel(bmp, x, y, c, inside * 255 / 16);
        }
    }
}

void saveTga(BITMAP* bmp, const std::string& path)
{
    // 24 bits: a 32-bit file would carry an alpha byte that viewers read as "transparent"
    // and that the game does not need; the mask colour marks transparency instead.
    BITMAP* rgb = create_bitmap_ex(24, bmp->w, bmp->h);
    if (!rgb)
        throw std::runtime_error("out of memory for " + path);
    blit(bmp, rgb, 0, 0, 0, 0, bmp->w, bmp->h);
    // The result is kept until the temporary bitmap is freed, so a failed save does not leak it.
    // bmp stays the caller's.
    const int result = save_bitmap(path.c_str(), rgb, nullptr);
    destroy_bitmap(rgb);
    if (result != 0)
        throw std::runtime_error("cannot write " + path);
}
