/*
 * Draws the text alone on a scratch bitmap and counts the pixels where just one of the two
 * pictures has the colour.
 */
#include "support/text_mask.h"

#include <allegro.h>

int textMismatch(BITMAP* picture, const Rgb& colour, int x, int y, const char* text)
{
    // One pixel of margin all round catches a text drawn a pixel off.
    const int w = text_length(font, text) + 2;
    const int h = text_height(font) + 2;
    BITMAP* reference = create_bitmap(w, h);
    const int mark = makecol(colour.r, colour.g, colour.b);
    // The ground must differ from the text colour, or the whole reference would match: black text
    // gets white.
    clear_to_color(reference, mark == 0 ? makecol(255, 255, 255) : makecol(0, 0, 0));
    textprintf_ex(reference, font, 1, 1, mark, -1, "%s", text);
    int wrong = 0;
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            wrong += (colourAt(picture, x - 1 + dx, y - 1 + dy) == colour) !=
                     (colourAt(reference, dx, dy) == colour);
    destroy_bitmap(reference);
    return wrong;
}
