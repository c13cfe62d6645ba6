/*
 * Draws the printable ASCII characters of a face into an 8-bit grid picture, sixteen to a row,
 * choosing the glyph size first, then the box widths, then the pixels. Colours get palette entries
 * as pixels first need them, and successive grids share these, so the palette is complete only
 * after the last grid.
 */
#include "font_builder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "text_rasterizer.h"

namespace {

const int firstChar = 32;
const int lastChar = 126;
const int perRow = 16;
const int separator = 255;

}  // namespace

FontBuilder::FontBuilder()
{
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i] = RGB{0, 0, 0, 0};
    pal[separator] = RGB{63, 63, 0, 0};
}

// Colours that differ only in the low two bits of a channel share an entry: 200 and 203 both
// become 50. New ones take 1 to 254, as 0 stays transparent and 255 separates boxes.
int FontBuilder::index(Colour c)
{
    // Palette entries hold six bits per channel.
    const int r = c.r >> 2;
    const int g = c.g >> 2;
    const int b = c.b >> 2;
    const int key = (r << 12) | (g << 6) | b;
    const auto found = indexOf.find(key);
    if (found != indexOf.end())
        return found->second;
    if (nextIndex >= separator)
        throw std::runtime_error("the fonts need more colours than a palette holds");
    pal[nextIndex] = RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                         static_cast<unsigned char>(b), 0};
    indexOf[key] = nextIndex;
    return nextIndex++;
}

BITMAP* FontBuilder::grid(TextRasterizer& face, int maxHeight, Colour top, Colour bottom,
                          Colour rim)
{
    int size = maxHeight;
    face.setPixelSize(size);
    // The 2 is the rim's row above and below the ink.
    while (size > 4 && face.ascent() + face.descent() + 2 > maxHeight)
        face.setPixelSize(--size);
    // Sizes come in whole pixels; spare rows above and below make the line exactly maxHeight.
    const int ink = face.ascent() + face.descent() + 2;
    const int h = maxHeight;
    const int above = (h - ink) / 2;

    struct Box {
        GlyphImage g;
        int origin;
        int w;
    };
    std::vector<Box> boxes;
    for (int c = firstChar; c <= lastChar; ++c) {
        Box b{face.glyph(static_cast<char>(c)), 0, 0};
        // Keeps a column free for the rim: a glyph with left -2 gets origin 3, so its ink starts
        // at column 1.
        b.origin = std::max(1, 1 - b.g.left);
        b.w = std::max(b.origin + b.g.advance, b.origin + b.g.left + b.g.coverage.w + 1);
        boxes.push_back(b);
    }

    // Rounds up: 95 characters make 6 rows, the last holding 15.
    const int rows = (static_cast<int>(boxes.size()) + perRow - 1) / perRow;
    int gridW = 0;
    for (int r = 0; r < rows; ++r) {
        int rowW = 1;
        for (int i = r * perRow; i < std::min<int>((r + 1) * perRow, boxes.size()); ++i)
            rowW += boxes[i].w + 1;
        gridW = std::max(gridW, rowW);
    }
    BITMAP* bmp = create_bitmap_ex(8, gridW, rows * (h + 1) + 1);
    if (!bmp)
        throw std::runtime_error("out of memory");
    clear_to_color(bmp, separator);

    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const int row = static_cast<int>(i) / perRow;
        int bx = 1;
        for (size_t j = row * perRow; j < i; ++j)
            bx += boxes[j].w + 1;
        const int by = 1 + row * (h + 1);
        auto cov = [&](int x, int y) {
            return b.g.coverage.at(x - b.origin - b.g.left, y - 1 - above);
        };
        for (int y = 0; y < h; ++y) {
            // Runs from 0 on the first ink row to 1 on the last: an ink of 16 has 14 rows inside
            // the rim, hence 13 steps.
            const float t = static_cast<float>(std::max(0, y - 1 - above)) / (ink - 3);
            const Colour fill = mix(top, bottom, std::min(1.0f, t));
            for (int x = 0; x < b.w; ++x) {
                const int inside = cov(x, y);
                int near = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k)
                        near = std::max(near, cov(x + k, y + j));
                int colour = 0;
                // Coverage from 64 to 159 gets a half-way colour; fainter pixels become rim only
                // beside one of at least 64.
                if (inside >= 160)
                    colour = index(fill);
                else if (inside >= 64)
                    colour = index(mix(rim, fill, 0.5f));
                else if (near >= 64)
                    colour = index(rim);
                putpixel(bmp, bx + x, by + y, colour);
            }
        }
    }
    return bmp;
}

BITMAP* FontBuilder::paletteSwatch() const
{
    BITMAP* bmp = create_bitmap_ex(8, 16, 16);
    if (!bmp)
        throw std::runtime_error("out of memory");
    for (int i = 0; i < PAL_SIZE; ++i)
        putpixel(bmp, i % 16, i / 16, i);
    return bmp;
}
