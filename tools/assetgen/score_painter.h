#pragma once

struct BITMAP;
class TextRasterizer;

// The score board: two pictures of one layout (normal and highlighted cells) and the strip
// of digit glyphs that the game stamps into the number row. The layout is four rows of
// equal height: the players, the number row, the four game types, double in and out.
class ScorePainter {
public:
    // Width and height of the whole score board; the digits are sized to its number row.
    ScorePainter(int width, int height, TextRasterizer& sans, TextRasterizer& condensed,
                 TextRasterizer& mono);

    BITMAP* board(bool highlighted);
    // Ten glyphs side by side on the mask colour, each glyphWidth() wide.
    BITMAP* digits();

    int glyphWidth() const { return glyph; }
    int glyphHeight() const { return glyphH; }

private:
    void cell(BITMAP* bmp, int x, int y, int w, int h, const char* label, int size,
              bool highlighted, TextRasterizer& font);
    void numberRow(BITMAP* bmp);

    int w;
    int h;
    int glyph;
    int glyphH;
    TextRasterizer& sans;
    TextRasterizer& condensed;
    TextRasterizer& mono;
};
