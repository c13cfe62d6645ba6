#pragma once

#include "support/headless.h"

struct BITMAP;

// How many pixels of a box around (x, y) disagree, as to being `colour`, with the same text
// drawn alone in the library's font at (x, y): 0 when exactly that text is there in that colour.
int textMismatch(BITMAP* picture, const Rgb& colour, int x, int y, const char* text);
