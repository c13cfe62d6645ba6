/*
 * Walks the glyph ranges of a mono or colour font, checking each glyph and keeping the largest
 * width and height separately.
 */
#include "loading/glyph_bounds.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>

bool largestGlyph(const FONT* f, int maxSide, int& width, int& height)
{
    // Starting at 1 keeps both sides positive even for a font without glyphs.
    width = 1;
    height = 1;
    if (!f)
        return false;
    auto fits = [&](int w, int h) {
        if (w < 0 || h < 0 || w > maxSide || h > maxSide)
            return false;
        width = std::max(width, w);
        height = std::max(height, h);
        return true;
    };
    if (f->vtable == font_vtable_mono) {
        for (auto* r = static_cast<FONT_MONO_DATA*>(f->data); r; r = r->next) {
            if (r->end < r->begin || (r->end > r->begin && !r->glyphs))
                return false;
            // The range end is exclusive: begin 32 and end 35 read slots 0 to 2.
            for (long long c = r->begin; c < r->end; ++c) {
                const FONT_GLYPH* g = r->glyphs[c - r->begin];
                if (!g || !fits(g->w, g->h))
                    return false;
            }
        }
        // The font's own height counts for both sides: glyphs up to 12 by 10 with height 16 give
        // 16 by 16.
        return fits(f->height, f->height);
    }
    if (f->vtable == font_vtable_color || f->vtable == font_vtable_trans) {
        for (auto* r = static_cast<FONT_COLOR_DATA*>(f->data); r; r = r->next) {
            if (r->end < r->begin || (r->end > r->begin && !r->bitmaps))
                return false;
            for (long long c = r->begin; c < r->end; ++c) {
                const BITMAP* b = r->bitmaps[c - r->begin];
                if (!b || !fits(b->w, b->h))
                    return false;
            }
        }
        return fits(f->height, f->height);
    }
    return false;
}
