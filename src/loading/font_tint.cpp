#include "loading/font_tint.h"

#include <allegro.h>

#include <algorithm>
#include <vector>

namespace {

int luminance(InkRgb c)
{
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// The letters side by side in one row, each drawn in the font's own colours onto the mask
// colour: what a pixel of the font looks like, whatever the font's own depth.
struct Strip {
    BitmapPtr bitmap;
    std::vector<int> left;
    std::vector<int> width;
    int height = 0;

    bool ink(int x, int y) const { return getpixel(bitmap.get(), x, y) != MASK_COLOR_32; }
    InkRgb at(int x, int y) const
    {
        const int c = getpixel(bitmap.get(), x, y);
        return {getr32(c), getg32(c), getb32(c)};
    }
};

bool drawStrip(FONT* source, int begin, int end, Strip& strip)
{
    strip.height = text_height(source);
    int total = 0;
    char letter[2] = {0, 0};
    for (int c = begin; c <= end; ++c) {
        letter[0] = static_cast<char>(c);
        const int w = text_length(source, letter);
        if (w <= 0)
            return false;
        strip.left.push_back(total);
        strip.width.push_back(w);
        total += w;
    }
    if (strip.height <= 0)
        return false;
    strip.bitmap.reset(create_bitmap_ex(32, total, strip.height));
    if (!strip.bitmap)
        return false;
    clear_to_color(strip.bitmap.get(), MASK_COLOR_32);
    for (int c = begin; c <= end; ++c) {
        letter[0] = static_cast<char>(c);
        textout_ex(strip.bitmap.get(), source, letter, strip.left[c - begin], 0, -1, -1);
    }
    return true;
}

// The colour of the depth that shows `want`. In 256 colours the palette's nearest entry,
// leaving out 0 and 255, which the grid below keeps for "no ink" and "between letters".
class DepthColours {
public:
    explicit DepthColours(int depth)
        : depth(depth),
          gap(depth == 8 ? 255 : makecol_depth(depth, 255, 255, 0)),
          clear(depth == 8 ? 0 : makecol_depth(depth, 255, 0, 255))
    {
        if (depth == 8)
            get_palette(palette);
    }

    int of(InkRgb want) const
    {
        if (depth == 8)
            return nearestEntry(want);
        const int c = makecol_depth(depth, want.r, want.g, want.b);
        if (c != gap && c != clear)
            return c;
        // Yellow and pink mean "between letters" and "no ink" in the grid: a blue one step
        // of the depth away looks the same and reads as ink.
        const int b = want.b < 128 ? want.b + 8 : want.b - 8;
        return makecol_depth(depth, want.r, want.g, b);
    }

    const int depth;
    const int gap;
    const int clear;

private:
    int nearestEntry(InkRgb want) const
    {
        int best = 1;
        long bestDistance = -1;
        for (int i = 1; i < PAL_SIZE - 1; ++i) {
            const long dr = palette[i].r * 255 / 63 - want.r;
            const long dg = palette[i].g * 255 / 63 - want.g;
            const long db = palette[i].b * 255 / 63 - want.b;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }

    PALETTE palette{};
};

// The layout grab_font_from_bitmap reads: one row of boxes, each a letter's width and the
// font's height, with a line of the gap colour around every box.
BitmapPtr tintedGrid(const Strip& strip, InkRgb colour, int brightest, const DepthColours& to)
{
    const int letters = static_cast<int>(strip.width.size());
    BitmapPtr grid(create_bitmap_ex(to.depth, strip.bitmap->w + letters + 1, strip.height + 2));
    if (!grid)
        return nullptr;
    clear_to_color(grid.get(), to.gap);
    for (int i = 0; i < letters; ++i) {
        const int gx = strip.left[i] + i + 1;
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width[i]; ++x) {
                const int sx = strip.left[i] + x;
                const int c = strip.ink(sx, y)
                                  ? to.of(tintedShade(strip.at(sx, y), colour, brightest))
                                  : to.clear;
                putpixel(grid.get(), gx + x, y + 1, c);
            }
    }
    return grid;
}

bool measuresAlike(FONT* a, FONT* b, int begin, int end)
{
    if (text_height(a) != text_height(b) || get_font_ranges(b) != 1 ||
        get_font_range_begin(b, -1) != begin || get_font_range_end(b, -1) != end)
        return false;
    char letter[2] = {0, 0};
    for (int c = begin; c <= end; ++c) {
        letter[0] = static_cast<char>(c);
        if (text_length(a, letter) != text_length(b, letter))
            return false;
    }
    return true;
}

}  // namespace

InkRgb tintedShade(InkRgb pixel, InkRgb colour, int brightest)
{
    const int level = std::min(luminance(pixel), brightest);
    auto scaled = [&](int channel) { return (channel * level + brightest / 2) / brightest; };
    return {scaled(colour.r), scaled(colour.g), scaled(colour.b)};
}

FontPtr tintedFont(FONT* source, InkRgb colour)
{
    if (!source || !is_color_font(source) || get_font_ranges(source) != 1)
        return nullptr;
    const int begin = get_font_range_begin(source, 0);
    const int end = get_font_range_end(source, 0);
    // The grid's letters are single bytes.
    if (begin < 1 || end > 255 || end < begin)
        return nullptr;
    Strip strip;
    if (!drawStrip(source, begin, end, strip))
        return nullptr;
    int brightest = 1;
    for (int y = 0; y < strip.bitmap->h; ++y)
        for (int x = 0; x < strip.bitmap->w; ++x)
            if (strip.ink(x, y))
                brightest = std::max(brightest, luminance(strip.at(x, y)));

    const BitmapPtr grid = tintedGrid(strip, colour, brightest, DepthColours(get_color_depth()));
    if (!grid)
        return nullptr;
    FontPtr copy(grab_font_from_bitmap(grid.get()));
    // The grid's first letter is always read as the space.
    if (copy && begin != ' ' && transpose_font(copy.get(), begin - ' ') != 0)
        return nullptr;
    if (!copy || !measuresAlike(source, copy.get(), begin, end))
        return nullptr;
    return copy;
}
