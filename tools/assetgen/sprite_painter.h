#pragma once

struct BITMAP;
class TextRasterizer;

// The small pictures of the game, each returned as a new 32-bit bitmap the caller destroys.
// Sprites are drawn on the library's mask colour and without anti-aliasing at their edges,
// since an edge blended towards magenta would show as a pink fringe in the game.

// Points up at angle 0; its centre, the pivot the game turns it about, lies on the barrel.
BITMAP* paintDart();
// An arrow whose tip is the top-left pixel: the game draws the pointer with its corner there.
BITMAP* paintCursor();
// An 11 x 11 green hit mark, centred on its middle pixel.
BITMAP* paintMark();
// The rack below the pad with one round well under each dart's resting place; the wells
// are wide enough for a dart at any angle. wellX are the wells' centres, wellY their row.
BITMAP* paintHolder(int w, int h, const int wellX[3], int wellY, TextRasterizer& text);
