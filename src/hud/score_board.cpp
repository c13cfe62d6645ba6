#include "hud/score_board.h"

#include <allegro.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "loading/file_guard.h"
#include "rules/game_type.h"

namespace {

const int DIGITS = 10;
// Three glyphs cannot show more; a larger number (only from a hand-edited starting
// score) reads as "999" rather than as its last three digits, which would look like
// a score close to the finish.
const int LARGEST_SHOWN = 999;
// A minus takes the first glyph's place, leaving two for the digits.
const int SMALLEST_SHOWN = -99;

std::optional<int> commonestInk(BITMAP* strip)
{
    if (!strip)
        return std::nullopt;
    const int mask = bitmap_mask_color(strip);
    std::map<int, int> counts;
    for (int y = 0; y < strip->h; ++y)
        for (int x = 0; x < strip->w; ++x) {
            const int c = getpixel(strip, x, y);
            if (c != mask)
                ++counts[c];
        }
    std::optional<int> best;
    int most = 0;
    for (const auto& [c, count] : counts)
        if (count > most) {
            best = c;
            most = count;
        }
    return best;
}

}  // namespace

const int ScoreBoard::NO_NUMBER = INT_MIN;

ScoreBoard::ScoreBoard(int x, int y, const Settings& shown) : Object(x, y), shown(shown)
{
    normalImage.reset(loadPicture("score1.tga"));
    highlightImage.reset(loadPicture("score2.tga"));
    digitImage.reset(loadPicture("numbers.tga"));
    ink = commonestInk(digitImage.get());
}

bool ScoreBoard::complete() const
{
    if (!normalImage || !highlightImage || !digitImage)
        return false;
    // Cells are cut from both pictures at the same rectangles, so a highlight picture of
    // another size would be cut wrongly or read past its edge; and a strip narrower than
    // ten pixels has no room for a single glyph. Either way the text display serves better.
    return highlightImage->w == normalImage->w && highlightImage->h == normalImage->h &&
           digitImage->w >= DIGITS;
}

int ScoreBoard::shownHeight(bool allRows) const
{
    if (!normalImage)
        return 0;
    const int ch = normalImage->h / 4;
    return allRows ? normalImage->h : 3 * ch;
}

void ScoreBoard::drawGameName(BITMAP* target, const char* name, FONT* text)
{
    if (!complete())
        return;
    const int X = static_cast<int>(x);
    const int Y = static_cast<int>(y);
    const int w = normalImage->w;
    const int ch = normalImage->h / 4;
    // In the pictures' own colours: the number row's glass and the cells' rim.
    const int glass = getpixel(normalImage.get(), w / 2, ch + ch / 2);
    const int rim = getpixel(normalImage.get(), 0, 2 * ch);
    rectfill(target, X, Y + 2 * ch, X + w - 1, Y + 3 * ch - 1, glass);
    rect(target, X, Y + 2 * ch, X + w - 1, Y + 3 * ch - 1, rim);
    textout_centre_ex(target, text, name, X + w / 2, Y + 2 * ch + (ch - text_height(text)) / 2, -1,
                      -1);
}

void ScoreBoard::drawState(BITMAP* target, int player, int score1, int score2, int points,
                           int turnTotal)
{
    if (!complete())
        return;
    drawScores(target, player, score1, score2, points, turnTotal);
    const int hw = normalImage->w / 2;
    const int ch = normalImage->h / 4;
    const int X = static_cast<int>(x);
    const int Y = static_cast<int>(y);
    auto cell = [&](bool highlighted, int cx, int cy, int w, int h) {
        blit(highlighted ? highlightImage.get() : normalImage.get(), target, cx, cy, X + cx, Y + cy,
             w, h);
    };
    const int type = gameTypeIndex(shown.maxPoints);
    for (int k = 0; k < 4; ++k)
        cell(k == type, (k * hw) / 2, 2 * ch, hw / 2, ch);

    cell(shown.doubleIn == 1, 0, 3 * ch, hw, ch);
    cell(shown.doubleOut == 1, hw, 3 * ch, hw, ch);
}

void ScoreBoard::drawScores(BITMAP* target, int player, int score1, int score2, int points,
                            int turnTotal)
{
    if (!complete())
        return;
    const int X = static_cast<int>(x);
    const int Y = static_cast<int>(y);
    const int hw = normalImage->w / 2;
    const int ch = normalImage->h / 4;

    auto cell = [&](bool highlighted, int cx, int cy, int w, int h) {
        blit(highlighted ? highlightImage.get() : normalImage.get(), target, cx, cy, X + cx, Y + cy,
             w, h);
    };

    cell(player == 0, 0, 0, hw, ch);
    cell(player == 1, hw, 0, hw, ch);
    cell(false, 0, ch, 2 * hw, ch);

    const int numberY = Y + ch + 4;
    drawNumber(target, score1, X + 6, numberY);
    drawNumber(target, points, X + hw / 2 + 6, numberY);
    drawNumber(target, turnTotal, X + hw + 6, numberY);
    drawNumber(target, score2, X + (3 * hw) / 2 + 6, numberY);
}

void ScoreBoard::drawNumber(BITMAP* target, int n, int x, int y)
{
    if (!digitImage || digitImage->w < DIGITS)
        return;
    // masked_blit cannot convert colours between depths.
    if (bitmap_color_depth(digitImage.get()) != bitmap_color_depth(target))
        return;
    if (n == NO_NUMBER)
        return;
    if (n > LARGEST_SHOWN)
        n = LARGEST_SHOWN;

    const int g = digitImage->w / DIGITS;
    const int h = digitImage->h;
    if (n < 0) {
        n = -std::max(n, SMALLEST_SHOWN);
        // A bar at the glyph's half height, a sixth short of either side, about as thick
        // as a stroke of a digit that tall.
        const int thick = std::max(1, h / 7);
        const int top = y + (h - thick) / 2;
        if (ink)
            rectfill(target, x + g / 6, top, x + g - 1 - g / 6, top + thick - 1, *ink);
        masked_blit(digitImage.get(), target, (n / 10) * g, 0, x + g + 1, y, g, h);
        masked_blit(digitImage.get(), target, (n % 10) * g, 0, x + 2 * g + 2, y, g, h);
        return;
    }
    const int d1 = n / 100;
    const int d2 = n / 10 - d1 * 10;
    const int d3 = n - (n / 10) * 10;
    masked_blit(digitImage.get(), target, d1 * g, 0, x, y, g, h);
    masked_blit(digitImage.get(), target, d2 * g, 0, x + g + 1, y, g, h);
    masked_blit(digitImage.get(), target, d3 * g, 0, x + 2 * g + 2, y, g, h);
}
