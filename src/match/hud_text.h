#pragma once

#include <string>
#include <vector>

#include "loading/ink.h"

struct FONT;

// The height of one line of HUD text in `text`: a loaded font keeps spare rows of its own,
// the library's 8 pixels need two more to read as separate lines.
int hudLinePitch(FONT* text);

// The colour to draw plain HUD text in: the game's font in its own colours (white fading
// to pale blue, like the menu's lines), the library's in white.
int hudWhite(FONT* text);

// What to write a coloured HUD line with: the font and the colour to pass to textout.
struct HudPen {
    FONT* font;
    int colour;
};

// A line in `ink`: the game's small font as its copy in that ink, drawn in its own colours
// so that its dark rim stays dark; any other font (the library's) in the plain colour.
HudPen hudPen(FONT* text, Ink ink);

// Plain HUD text as a pen: `text` in hudWhite.
HudPen hudWhitePen(FONT* text);

// `ink` as a colour of the screen, for what a panel draws beside its text in the same ink.
int inkColour(Ink ink);

// `text` broken between words into lines no wider than `width` in `font`; a word wider
// than that on its own is cut to what fits, so that no line ever runs past the width.
std::vector<std::string> wrapWords(const std::string& text, FONT* font, int width);

// `text` as it fits in `width` pixels of `font`: whole, or cut with a "." at its end.
std::string fitted(const std::string& text, FONT* font, int width);
