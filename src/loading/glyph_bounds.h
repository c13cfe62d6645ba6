#pragma once

struct FONT;

// The largest glyph of a font, from the library's own font structures: false when a
// glyph is missing, its size is negative or above `maxSide`, or the font is laid out in
// a way the datafile loader never builds. This is the one place that reads the
// library's private headers.
bool largestGlyph(const FONT* font, int maxSide, int& width, int& height);
