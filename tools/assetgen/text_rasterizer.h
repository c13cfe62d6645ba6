#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Grey coverage of rendered text: 0 is untouched, 255 fully inside a glyph.
struct Coverage {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> a;

    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[y * w + x]; }
};

// One glyph of a font, placed in a box whose top is the font's highest ascent.
struct GlyphImage {
    Coverage coverage;
    int advance = 0;
    int left = 0;  // horizontal offset of the coverage from the pen position
};

// Renders text with FreeType from a TrueType file, hinted and anti-aliased.
class TextRasterizer {
public:
    explicit TextRasterizer(const std::string& fontFile);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    void setPixelSize(int pixels);
    // Narrower than tall: for digits squeezed into a tall cell.
    void setPixelSize(int width, int height);
    // Highest ascent and deepest descent over the printable ASCII characters.
    int ascent() const { return maxAscent; }
    int descent() const { return maxDescent; }

    GlyphImage glyph(char c);
    int textWidth(const std::string& text);
    // The whole text on one line, ascent() + descent() high.
    Coverage render(const std::string& text);

private:
    void measure();

    void* library = nullptr;
    void* face = nullptr;
    int maxAscent = 0;
    int maxDescent = 0;
};
