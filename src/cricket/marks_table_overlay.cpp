/*
 * Draws the Cricket table in four rows: the numbers from 20 down to the bull, one row of marks for
 * each player, and the points. shows copies the game's state into a MarksShown, and drawShown
 * takes marks, points and thrower from that copy rather than from the game. want states the height
 * the table would like, while layout fits rows and columns into the area actually given; drawShown
 * paints nothing when that layout does not fit.
 */
#include "cricket/marks_table_overlay.h"

#include <allegro.h>

#include "match/hud_text.h"

#include <algorithm>

#include <cstdio>

#include "rules/cricket.h"

namespace {

const int MARGIN = 2;
const int MARKER_W = 3;
const int ROWS = 4;  // the numbers, each player's marks, the points
// Across the top as a chalked table reads down: 20 first, the bull last.
const int ORDER[CRICKET_NUMBERS] = {5, 4, 3, 2, 1, 0, CRICKET_BULL};
// Indexed by the game's number, not by column: column 0 looks up ORDER[0], which is 5, and shows
// "20".
const char* const NAMES[CRICKET_NUMBERS] = {"15", "16", "17", "18", "19", "20", "B"};

// One player's marks on a number in the square of side `s` centred at (cx, cy).
void drawMarks(BITMAP* target, int marks, int cx, int cy, int s, int colour)
{
    const int h = s / 2;
    if (marks >= 1)
        line(target, cx - h, cy + h, cx + h, cy - h, colour);
    if (marks >= 2)
        line(target, cx - h, cy - h, cx + h, cy + h, colour);
    // The circle reaches outside the square: a side of 10 gives h = 5 and a radius of 7, 15 pixels
    // across. Callers must leave that room.
    if (marks >= 3)
        circle(target, cx, cy, h + std::max(1, s / 5), colour);
}

// A number centred at cx with its letters `squeeze` pixels closer than the font sets them:
// in the narrow strip "20" and "19" would otherwise touch across their columns.
void numberCentre(BITMAP* target, const HudPen& pen, const char* number, int cx, int y,
                  int squeeze)
{
    FONT* const f = pen.font;
    int width = 0;
    char letter[2] = {0, 0};
    for (const char* c = number; *c != '\0'; ++c) {
        letter[0] = *c;
        // The first letter counts in full, as only the gaps between letters shrink: two letters of
        // 8 pixels with a squeeze of 2 take 14.
        width += text_length(f, letter) - (c == number ? 0 : squeeze);
    }
    int x = cx - width / 2;
    for (const char* c = number; *c != '\0'; ++c) {
        letter[0] = *c;
        textout_ex(target, f, letter, x, y, pen.colour, -1);
        x += text_length(f, letter) - squeeze;
    }
}

}  // namespace

MarksTableOverlay::MarksTableOverlay(const Cricket& game, int topLines, int bottomLines)
    : game(game),
      topLines(topLines),
      bottomLines(bottomLines)
{
}

MarksShown MarksTableOverlay::shows(const TurnView& view) const
{
    MarksShown now;
    for (int p = 0; p < 2; ++p) {
        for (int n = 0; n < CRICKET_NUMBERS; ++n) {
            now.marks[p][n] = game.marks(p, n);
            now.closed[p][n] = game.closed(p, n) ? 1 : 0;
        }
        now.points[p] = game.points(p);
    }
    now.thrower = view.currentPlayer;
    return now;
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
    const int room = area.w - 2 * MARGIN;
    l.labelW = text_length(label, "P2") + 4;
    // Capped at four pixels more than the row height, so a wide area gets a compact table in its
    // middle instead of stretched columns.
    l.columnW = std::max(0, std::min((room - l.labelW) / CRICKET_NUMBERS, l.rowH + 4));
    l.bullW = l.columnW;
    if (l.columnW < text_length(text, "20") + 1) {
        // Too narrow for the names beside seven columns: the thrower's row is marked by a
        // bar instead, and the bull's column is as wide as its letter.
        l.labelW = MARKER_W;
        l.bullW = text_length(text, "B") + 2;
        l.columnW =
            std::max(0, std::min((room - l.labelW - l.bullW) / (CRICKET_NUMBERS - 1), l.rowH + 4));
    }
    l.left = area.x + (area.w - l.width()) / 2;
    // Spare height is split above and below. With 100 pixels and a text height of 8, rows stop at
    // 20, so 20 pixels remain and the table moves down 10. The clamp covers an area with no height
    // left.
    l.top = top + std::max(0, (bottom - top - ROWS * l.rowH) / 2);
    return l;
}

HudWant MarksTableOverlay::want(int width, FONT* text) const
{
    (void)width;
    HudWant w;
    w.rank = HudRank::GAME;
    w.place = HudPlace::Fill;
    const int textH = text_height(text);
    const int lines = (topLines + bottomLines) * (textH + 2);
    // The full height uses the same row limit as layout, 2 * textH + 4, so the two must change
    // together. With a text height of 8 and no extra lines, least is 44 and full is 84.
    w.least = ROWS * (textH + 2) + 2 * MARGIN + lines;
    w.full = ROWS * (2 * textH + 4) + 2 * MARGIN + lines;
    return w;
}

void MarksTableOverlay::drawShown(BITMAP* target, const HudArea& area, const MarksShown& shows)
{
    FONT* const text = area.text;
    const Layout l = layout(area, text, text);
    if (!l.fits())
        return;
    const int white = hudWhite(text);
    const int yellow = inkColour(Ink::Yellow);
    const int grey = inkColour(Ink::Grey);
    const HudPen whitePen = hudWhitePen(text);
    const HudPen yellowPen = hudPen(text, Ink::Yellow);
    const HudPen greyPen = hudPen(text, Ink::Grey);
    const int rule = makecol(90, 90, 110);
    const int textH = text_height(text);
    const int right = l.left + l.width() - 1;
    // Six pixels less than the cell leaves room for the circle of a third mark; the floor of 3
    // keeps strokes visible in tiny cells.
    const int markSide = std::max(3, std::min(l.rowH, l.columnW) - 6);
    auto centreOf = [&](int c) {
        // The bull comes last and may have its own width, so only its half width differs; the
        // columns before it are all columnW wide.
        return c < CRICKET_NUMBERS - 1 ? l.left + l.labelW + c * l.columnW + l.columnW / 2
                                       : l.left + l.labelW + c * l.columnW + l.bullW / 2;
    };

    const int squeeze = l.columnW < text_length(text, "20") + 3 ? 2 : 0;
    int y = l.top + (l.rowH - textH) / 2;
    for (int c = 0; c < CRICKET_NUMBERS; ++c) {
        const int number = ORDER[c];
        const bool dead = shows.closed[0][number] && shows.closed[1][number];
        numberCentre(target, dead ? greyPen : whitePen, NAMES[number], centreOf(c), y, squeeze);
    }
    hline(target, l.left, l.top + l.rowH - 1, right, rule);

    // The narrow layout sets labelW to exactly MARKER_W, and that is how it is recognised here.
    const bool named = l.labelW > MARKER_W;
    for (int p = 0; p < 2; ++p) {
        // Row 0 holds the numbers, so player p is drawn in row p + 1.
        const int rowTop = l.top + (p + 1) * l.rowH;
        const int textY = rowTop + (l.rowH - textH) / 2;
        const bool throwing = p == shows.thrower;
        const HudPen& name = throwing ? yellowPen : whitePen;
        if (named)
            textprintf_ex(target, name.font, l.left + 2, textY, name.colour, -1, "P%d", p + 1);
        else if (throwing)
            rectfill(target, l.left, rowTop + 1, l.left + MARKER_W - 1, rowTop + l.rowH - 2,
                     yellow);
        for (int c = 0; c < CRICKET_NUMBERS; ++c) {
            const int number = ORDER[c];
            const bool dead = shows.closed[0][number] && shows.closed[1][number];
            drawMarks(target, shows.marks[p][number], centreOf(c), rowTop + l.rowH / 2,
                      std::min(markSide, c < CRICKET_NUMBERS - 1 ? markSide : l.bullW - 2),
                      dead ? grey : white);
        }
    }
    // Stops after three rows, because the points line runs across the whole table without columns.
    if (named)
        vline(target, l.left + l.labelW - 2, l.top, l.top + 3 * l.rowH - 1, rule);
    hline(target, l.left, l.top + 3 * l.rowH, right, rule);
    char points[32];
    std::snprintf(points, sizeof points, "Points %d - %d", shows.points[0], shows.points[1]);
    // The widest points the line may show; without its word where that does not fit.
    const bool worded = text_length(text, "Points 000 - 000") <= area.w - 2 * MARGIN;
    // Skips the seven characters of "Points ", so "Points 40 - 25" becomes "40 - 25".
    const char* const shown = worded ? points : points + 7;
    textout_centre_ex(target, yellowPen.font, shown, l.left + l.width() / 2,
                      l.top + 3 * l.rowH + (l.rowH - textH) / 2, yellowPen.colour, -1);
}
