#include "cricket/marks_table_overlay.h"

#include <allegro.h>

#include <algorithm>

#include "loading/fonts.h"
#include "rules/cricket.h"

namespace {

const int MARGIN = 4;
const int ROWS = 4;  // the numbers, each player's marks, the points
// Across the top as a chalked table reads down: 20 first, the bull last.
const int ORDER[CRICKET_NUMBERS] = {5, 4, 3, 2, 1, 0, CRICKET_BULL};
const char* const NAMES[CRICKET_NUMBERS] = {"15", "16", "17", "18", "19", "20", "B"};

// One player's marks on a number in the square of side `s` centred at (cx, cy).
void drawMarks(BITMAP* target, int marks, int cx, int cy, int s, int colour)
{
    const int h = s / 2;
    if (marks >= 1)
        line(target, cx - h, cy + h, cx + h, cy - h, colour);
    if (marks >= 2)
        line(target, cx - h, cy - h, cx + h, cy + h, colour);
    if (marks >= 3)
        circle(target, cx, cy, h + std::max(1, s / 5), colour);
}

}  // namespace

MarksTableOverlay::MarksTableOverlay(const Cricket& game, int topLines, int bottomLines)
    : game(game), topLines(topLines), bottomLines(bottomLines)
{
}

long MarksTableOverlay::revision() const
{
    return game.revision();
}

MarksTableOverlay::Layout MarksTableOverlay::layout(const HudArea& area, FONT* text,
                                                    FONT* label) const
{
    Layout l;
    const int textH = text_height(text);
    const int lineH = text_height(label) + 2;
    const int top = area.y + MARGIN + topLines * lineH;
    const int bottom = area.y + area.h - MARGIN - bottomLines * lineH;
    // As tall as the text needs and the marks can use, no taller.
    l.rowH = std::max(0, std::min((bottom - top) / ROWS, 2 * textH + 4));
    l.labelW = text_length(text, "P2") + 4;
    l.columnW =
        std::max(0, std::min((area.w - 2 * MARGIN - l.labelW) / CRICKET_NUMBERS, l.rowH + 4));
    l.left = area.x + (area.w - l.width()) / 2;
    l.top = top + std::max(0, (bottom - top - ROWS * l.rowH) / 2);
    return l;
}

void MarksTableOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    // The small font wherever it fits, else the library's narrower one: for the rows when
    // the seven columns would be too narrow beside its labels, for the numbers alone when
    // only they do not fit their columns.
    FONT* text = smallFont;
    Layout l = layout(area, text, font);
    if (l.columnW < text_length(font, "20") + 2) {
        text = font;
        l = layout(area, text, font);
    }
    if (!l.fits())
        return;
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    const int grey = makecol(110, 110, 110);
    const int rule = makecol(90, 90, 110);
    FONT* const numbers = text_length(text, "20") + 2 <= l.columnW ? text : font;
    const int textH = text_height(text);
    const int right = l.left + l.width() - 1;
    const int markSide = std::max(3, std::min(l.rowH, l.columnW) - 6);

    int y = l.top + (l.rowH - text_height(numbers)) / 2;
    for (int c = 0; c < CRICKET_NUMBERS; ++c) {
        const int number = ORDER[c];
        const bool dead = game.closed(0, number) && game.closed(1, number);
        textout_centre_ex(target, numbers, NAMES[number],
                          l.left + l.labelW + c * l.columnW + l.columnW / 2, y, dead ? grey : white,
                          -1);
    }
    hline(target, l.left, l.top + l.rowH - 1, right, rule);

    for (int p = 0; p < 2; ++p) {
        const int rowTop = l.top + (p + 1) * l.rowH;
        const int textY = rowTop + (l.rowH - textH) / 2;
        textprintf_ex(target, text, l.left + 2, textY, p == view.currentPlayer ? yellow : white,
                      -1, "P%d", p + 1);
        for (int c = 0; c < CRICKET_NUMBERS; ++c) {
            const int number = ORDER[c];
            const bool dead = game.closed(0, number) && game.closed(1, number);
            drawMarks(target, game.marks(p, number),
                      l.left + l.labelW + c * l.columnW + l.columnW / 2, rowTop + l.rowH / 2,
                      markSide, dead ? grey : white);
        }
    }
    vline(target, l.left + l.labelW - 2, l.top, l.top + 3 * l.rowH - 1, rule);
    hline(target, l.left, l.top + 3 * l.rowH, right, rule);
    FONT* const pointsFont =
        text_length(text, "Points 000 - 000") <= area.w - 2 * MARGIN ? text : font;
    textprintf_centre_ex(target, pointsFont, l.left + l.width() / 2,
                         l.top + 3 * l.rowH + (l.rowH - textH) / 2, yellow, -1, "Points %d - %d",
                         game.points(0), game.points(1));
}
