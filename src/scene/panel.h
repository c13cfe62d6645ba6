#pragma once

#include <allegro.h>

// Draws `panel` at (left, top) half see-through by calling drawTranslucent(target, panel,
// left, top) with the blender set. Translucency in 256 colours needs a colour map the game
// never makes, so on an 8-bit target the panel is drawn opaque instead.
template <typename DrawTranslucent>
void drawPanel(BITMAP* target, BITMAP* panel, int left, int top, DrawTranslucent drawTranslucent)
{
    if (bitmap_color_depth(target) == 8) {
        blit(panel, target, 0, 0, left, top, panel->w, panel->h);
        return;
    }
    set_trans_blender(0, 0, 0, 128);
    drawTranslucent(target, panel, left, top);
}

inline void drawPanel(BITMAP* target, BITMAP* panel, int left, int top)
{
    drawPanel(target, panel, left, top, draw_trans_sprite);
}
