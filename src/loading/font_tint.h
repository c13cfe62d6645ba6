#pragma once

#include "loading/ink.h"
#include "loading/owned.h"

// A pixel of a colour font, drawn in its own colours, taken to `colour`: its brightness
// against the font's brightest pixel (`brightest`, a luminance 1 to 255) scales the
// colour, so the font's fill gives the colour itself and its dark rim a dark shade of it.
InkRgb tintedShade(InkRgb pixel, InkRgb colour, int brightest);

// A copy of the colour font `source` with every pixel taken to `colour` by tintedShade,
// in the current colour depth, drawn with -1 like the source; its letters measure exactly
// as the source's. Null when the source is monochrome (a colour is right for it as it is),
// holds more than one range of letters, or the copy cannot be made.
FontPtr tintedFont(FONT* source, InkRgb colour);
