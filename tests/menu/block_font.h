#pragma once

#include <allegro.h>

#include <ostream>

// A font made on the spot whose every glyph is a solid block of the given size,
// so drawn text covers exactly text_length by text_height pixels.
inline FONT* makeBlockFont(int glyphW, int glyphH)
{
    const int perRow = 16;
    const int rows = 6;  // the 96 characters from space to the end of ASCII
    BITMAP* sheet = create_bitmap_ex(8, perRow * (glyphW + 1) + 1, rows * (glyphH + 1) + 1);
    clear_to_color(sheet, 255);  // the grid between glyphs
    for (int i = 0; i < perRow * rows; ++i) {
        const int gx = 1 + (i % perRow) * (glyphW + 1);
        const int gy = 1 + (i / perRow) * (glyphH + 1);
        rectfill(sheet, gx, gy, gx + glyphW - 1, gy + glyphH - 1, 1);
    }
    FONT* f = grab_font_from_bitmap(sheet);
    destroy_bitmap(sheet);
    return f;
}

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The smallest rectangle holding every pixel that differs from the background colour;
// left > right when there is none.
inline Box inkBox(BITMAP* bmp, int background)
{
    Box box{bmp->w, bmp->h, -1, -1};
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (getpixel(bmp, x, y) != background) {
                if (x < box.left)
                    box.left = x;
                if (x > box.right)
                    box.right = x;
                if (y < box.top)
                    box.top = y;
                if (y > box.bottom)
                    box.bottom = y;
            }
    return box;
}
