#pragma once

#include <string>

struct BITMAP;
struct Coverage;
class TextRasterizer;

struct Colour {
    int r, g, b;
};

// Linear mix: t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, float t);
int toPixel(BITMAP* bmp, Colour c);
Colour fromPixel(BITMAP* bmp, int pixel);
// Library's mask colour in true colour: pixels of it are skipped by sprite drawing.
Colour maskColour();

// Blends c over the pixel with an opacity of alpha / 255.
void blendPixel(BITMAP* bmp, int x, int y, Colour c, int alpha);
void drawCoverage(BITMAP* bmp, const Coverage& cov, int x, int y, Colour c);
// Centred on (cx, cy); the text shrinks one pixel size at a time until it fits maxWidth.
void drawTextCentred(BITMAP* bmp, TextRasterizer& text, const std::string& s, int pixelSize, int cx,
                     int cy, int maxWidth, Colour c);
void verticalGradient(BITMAP* bmp, int x, int y, int w, int h, Colour top, Colour bottom);
// A raised panel: light top and left edges, dark bottom and right edges.
void bevel(BITMAP* bmp, int x, int y, int w, int h, Colour light, Colour dark);
// Filled ellipse with a soft, anti-aliased edge (coverage from 4 x 4 subsamples).
void softEllipse(BITMAP* bmp, float cx, float cy, float rx, float ry, Colour c);
void saveTga(BITMAP* bmp, const std::string& path);
