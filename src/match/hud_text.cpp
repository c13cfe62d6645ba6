/*
 * Picks line spacing and pens for HUD text and makes strings fit a pixel width. The pen functions
 * pair a font with a colour that suits it; wrapWords measures whole candidate lines and hands a
 * word that is too wide alone to fitted. Nothing is kept between calls.
 */
#include "match/hud_text.h"

#include <allegro.h>

#include "loading/fonts.h"

namespace {

const int LIBRARY_FONT_HEIGHT = 8;

}  // namespace

int hudLinePitch(FONT* text)
{
    const int h = text_height(text);
    // Height 8 gives a pitch of 10, while height 9 stays 9.
    return h <= LIBRARY_FONT_HEIGHT ? h + 2 : h;
}

int hudWhite(FONT* text)
{
    return is_color_font(text) ? -1 : makecol(255, 255, 255);
}

HudPen hudPen(FONT* text, Ink ink)
{
    FONT* const tinted = text == smallFont ? tintedSmallFont(ink) : nullptr;
    // Null for any other font, or when no tinted copy is to be had; the plain colour then serves.
    if (tinted)
        return {tinted, -1};
    return {text, inkColour(ink)};
}

HudPen hudWhitePen(FONT* text)
{
    return {text, hudWhite(text)};
}

int inkColour(Ink ink)
{
    const InkRgb c = inkRgb(ink);
    return makecol(c.r, c.g, c.b);
}

std::string fitted(const std::string& text, FONT* font, int width)
{
    if (text_length(font, text.c_str()) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        // Measured with its dot, so the mark never overruns the width; the last try is "." alone.
        std::string shown = cut + ".";
        if (text_length(font, shown.c_str()) <= width)
            return shown;
    }
    return "";
}

std::vector<std::string> wrapWords(const std::string& text, FONT* font, int width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        // Steps past the space; after the last word this lies beyond the size and ends the loop.
        at = end + 1;
        if (word.empty())
            continue;
        std::string candidate = line;
        if (!candidate.empty())
            candidate += ' ';
        candidate += word;
        if (text_length(font, candidate.c_str()) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        // May be empty in a very narrow width, and then adds no line.
        line = fitted(word, font, width);
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
