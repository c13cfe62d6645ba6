/*
 * Turns the running statistics into two tables of text, a small one drawn in the HUD during play
 * and a summary drawn after a win. For the HUD, shows copies the numbers out of MatchStats,
 * refresh formats them into kept buffers when they differ from the last set, and the drawing code
 * reads those buffers. The summary has no such cache: each cell asked for is formatted afresh from
 * the match and session figures into one shared row. Both tables are drawn by drawTable.
 */
#include "stats/stats_overlay.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "match/hud_text.h"
#include "stats/match_stats.h"

namespace {

const int SUMMARY_PADDING = 6;
// With the library's 8-pixel font the columns fall where its fixed-width lines put them.
const int COLUMN_GAP = 8;
// The widest figures a column holds.
const char* const WIDEST_AVERAGE = "100.00";
const char* const WIDEST_PERCENTAGE = "100.0%";

void formatAverage(char* out, std::size_t size, double value)
{
    std::snprintf(out, size, "%.2f", value);
}

// "hits/darts" at a double, or "-" where none was thrown at it.
void hitsOf(char* out, std::size_t room, int hits, int darts)
{
    if (darts == 0)
        std::snprintf(out, room, "-");
    else
        std::snprintf(out, room, "%d/%d", hits, darts);
}

}  // namespace

// Keeps a reference to matchStats and reads it again for each set of figures, so that object must
// outlive this one.
StatsOverlay::StatsOverlay(const MatchStats& matchStats, std::array<std::string, 2> names)
    : stats(matchStats),
      names(std::move(names))
{
}

int StatsOverlay::playerColumns() const
{
    // Practice is player 1's alone: a second column would only ever show nothing.
    return stats.practiceSession() ? 1 : 2;
}

StatsShown StatsOverlay::shows(const TurnView& view) const
{
    StatsShown now;
    for (int p = 0; p < 2; ++p) {
        const PlayerGameStats& g = stats.game(p);
        now.darts[p] = g.darts;
        now.points[p] = g.points;
        now.last[p] = g.lastTurnTotal;
    }
    now.columns = playerColumns();
    now.thrower = view.currentPlayer;
    return now;
}

// Keeps `formatted` as the key of the texts. It starts with -1 columns, which playerColumns never
// gives, so the first call formats. Comparing bytes works because StatsShown holds nothing but
// ints; a member with padding or a pointer would break it.
void StatsOverlay::refresh(const StatsShown& now)
{
    // Whose throw it is changes no line.
    StatsShown figures = now;
    // formatted.thrower therefore stays at -1: code that needs the thrower must take it from the
    // StatsShown it was given, as drawShown does.
    figures.thrower = formatted.thrower;
    if (std::memcmp(&figures, &formatted, sizeof figures) == 0)
        return;
    formatted = figures;
    const int columns = now.columns;
    std::snprintf(hudCells[0][0], LINE_CHARS, "%s", "");
    std::snprintf(hudCells[1][0], LINE_CHARS, "%s", "avg");
    std::snprintf(hudCells[2][0], LINE_CHARS, "%s", "darts");
    std::snprintf(hudCells[3][0], LINE_CHARS, "%s", "last");
    for (int p = 0; p < 2; ++p) {
        if (p >= columns) {
            for (int line = 0; line < HUD_LINES; ++line)
                hudCells[line][2][0] = '\0';
            continue;
        }
        std::snprintf(hudCells[0][p + 1], LINE_CHARS, "%s", names[p].c_str());
        formatAverage(hudCells[1][p + 1], LINE_CHARS, perThreeDarts(now.points[p], now.darts[p]));
        std::snprintf(hudCells[2][p + 1], LINE_CHARS, "%d", now.darts[p]);
        std::snprintf(hudCells[3][p + 1], LINE_CHARS, "%d", now.last[p]);
    }
    // Each cell is both padded and cut, the label to 5 characters and a player's to 7, so a line
    // of at most 19 fits LINE_CHARS. An average of 60 gives "avg    60.00".
    for (int line = 0; line < HUD_LINES; ++line) {
        if (columns == 1)
            std::snprintf(hud[line], LINE_CHARS, "%-5.5s%7.7s", hudCells[line][0],
                          hudCells[line][1]);
        else
            std::snprintf(hud[line], LINE_CHARS, "%-5.5s%7.7s%7.7s", hudCells[line][0],
                          hudCells[line][1], hudCells[line][2]);
    }
}

const char* StatsOverlay::keptCell(int line, int cell) const
{
    if (line < 0 || line >= HUD_LINES || cell < 0 || cell > 2)
        return "";
    return hudCells[line][cell];
}

const char* StatsOverlay::hudCell(int line, int cell)
{
    // A default TurnView will do: shows takes only the current player from it, and refresh leaves
    // that out of its comparison.
    refresh(shows(TurnView()));
    return keptCell(line, cell);
}

const char* StatsOverlay::hudLine(int line)
{
    refresh(shows(TurnView()));
    return line >= 0 && line < HUD_LINES ? hud[line] : "";
}

// Adds both players' darts at each double, so one list serves both columns. With 9 darts at D20
// and 5 each at D8 and D16 the order is 20, 16, 8. The number of summary rows and their contents
// both come from here, worked out anew at each call.
int StatsOverlay::doublesShown(int (&doubles)[MOST_DOUBLES]) const
{
    const PlayerGameStats& a = stats.match(0);
    const PlayerGameStats& b = stats.match(1);
    auto dartsAt = [&](int d) { return a.doubleDarts[d] + b.doubleDarts[d]; };
    int thrown[20];
    int count = 0;
    for (int d = 1; d <= 20; ++d)
        if (dartsAt(d) > 0)
            thrown[count++] = d;
    // std::sort, unlike a stable sort, needs no buffer on this per-frame path.
    std::sort(thrown, thrown + count, [&](int x, int y) {
        // No double is listed twice, so the tie-break leaves no two entries equal and rows cannot
        // swap between frames.
        return dartsAt(x) != dartsAt(y) ? dartsAt(x) > dartsAt(y) : x > y;
    });
    const int shown = std::min(count, static_cast<int>(MOST_DOUBLES));
    std::copy(thrown, thrown + shown, doubles);
    return shown;
}

int StatsOverlay::summaryLines() const
{
    int doubles[MOST_DOUBLES];
    return FIGURE_LINES + doublesShown(doubles) + 1;
}

void StatsOverlay::figureCells(int line)
{
    const PlayerGameStats& a = stats.match(0);
    const PlayerGameStats& b = stats.match(1);
    char* const left = summaryCells[1];
    char* const right = summaryCells[2];
    char* const label = summaryCells[0];
    const std::size_t size = LINE_CHARS;
    switch (line) {
    case 0:
        std::snprintf(label, size, "%s", "");
        std::snprintf(left, size, "%s", names[0].c_str());
        std::snprintf(right, size, "%s", names[1].c_str());
        break;
    case 1:
        formatAverage(left, size, a.threeDartAverage());
        formatAverage(right, size, b.threeDartAverage());
        std::snprintf(label, size, "%s", "3-dart");
        break;
    case 2:
        formatAverage(left, size, a.firstNineAverage());
        formatAverage(right, size, b.firstNineAverage());
        std::snprintf(label, size, "%s", "first 9");
        break;
    case 3:
        std::snprintf(label, size, "%s", "darts");
        std::snprintf(left, size, "%d", a.darts);
        std::snprintf(right, size, "%d", b.darts);
        break;
    case 4:
        std::snprintf(left, size, "%.1f%%", a.checkoutPercentage());
        std::snprintf(right, size, "%.1f%%", b.checkoutPercentage());
        std::snprintf(label, size, "%s", "checkout");
        break;
    case 5:
        std::snprintf(label, size, "%s", "100+");
        std::snprintf(left, size, "%d", a.tons);
        std::snprintf(right, size, "%d", b.tons);
        break;
    case 6:
        std::snprintf(label, size, "%s", "140+");
        std::snprintf(left, size, "%d", a.tonForties);
        std::snprintf(right, size, "%d", b.tonForties);
        break;
    case 7:
        std::snprintf(label, size, "%s", "180");
        std::snprintf(left, size, "%d", a.oneEighties);
        std::snprintf(right, size, "%d", b.oneEighties);
        break;
    case 8:
        std::snprintf(label, size, "%s", "highest");
        std::snprintf(left, size, "%d", a.highestTurn);
        std::snprintf(right, size, "%d", b.highestTurn);
        break;
    default:
        // Darts at a double and how many of them finished, over every double.
        hitsOf(left, size, sumOfDoubles(a.doubleHits), a.dartsAtDoubles());
        hitsOf(right, size, sumOfDoubles(b.doubleHits), b.dartsAtDoubles());
        std::snprintf(label, size, "%s", "at dbl");
        break;
    }
}

// Fills the whole row whichever cell is asked for and returns a pointer into summaryCells, which
// all lines share. The text holds only until a call for another line, so a caller that needs it
// longer must copy it. A line or cell out of range gives an empty text.
const char* StatsOverlay::summaryCell(int line, int cell)
{
    int doubles[MOST_DOUBLES];
    const int doubleCount = doublesShown(doubles);
    if (line < 0 || line >= FIGURE_LINES + doubleCount + 1 || cell < 0 || cell > 2)
        return "";
    // The whole match's: for a match of one leg, that is its game.
    const PlayerGameStats& a = stats.match(0);
    const PlayerGameStats& b = stats.match(1);
    char* const left = summaryCells[1];
    char* const right = summaryCells[2];
    char* const label = summaryCells[0];
    const std::size_t size = LINE_CHARS;
    if (line >= FIGURE_LINES && line < FIGURE_LINES + doubleCount) {
        const int d = doubles[line - FIGURE_LINES];
        char name[8];
        std::snprintf(name, sizeof name, "D%d", d);
        hitsOf(left, size, a.doubleHits[d], a.doubleDarts[d]);
        hitsOf(right, size, b.doubleHits[d], b.doubleDarts[d]);
        std::snprintf(label, size, "%s", name);
        return summaryCells[cell];
    }
    if (line == FIGURE_LINES + doubleCount) {
        // Every leg of the session so far, this one included once it is over.
        const PlayerRecord& sa = stats.record(0);
        const PlayerRecord& sb = stats.record(1);
        formatAverage(left, size, sa.threeDartAverage());
        formatAverage(right, size, sb.threeDartAverage());
        std::snprintf(label, size, "%s", "session");
        return summaryCells[cell];
    }
    figureCells(line);
    return summaryCells[cell];
}

// Each line has a buffer of its own in `summary`, so several can be held at once, unlike the
// cells. The one call for cell 0 is enough to fill the three cells printed.
const char* StatsOverlay::summaryLine(int line)
{
    if (line < 0 || line >= summaryLines())
        return "";
    summaryCell(line, 0);
    std::snprintf(summary[line], LINE_CHARS, "%-8.8s%7.7s%7.7s", summaryCells[0], summaryCells[1],
                  summaryCells[2]);
    return summary[line];
}

// Leaves room for two players, in practice too. With a font 8 pixels wide the HUD's table takes 40
// + 2 * (8 + 48) = 152 pixels, the 19 characters of hudLine.
int StatsOverlay::Columns::width() const
{
    return label + 2 * (COLUMN_GAP + figure);
}

StatsOverlay::Columns StatsOverlay::hudColumns(FONT* text)
{
    return Columns{text_length(text, "darts"), text_length(text, WIDEST_AVERAGE)};
}

StatsOverlay::Columns StatsOverlay::summaryColumns(FONT* text)
{
    return Columns{text_length(text, "checkout"), std::max(text_length(text, WIDEST_PERCENTAGE),
                                                           text_length(text, WIDEST_AVERAGE))};
}

// Makes the same width test as drawShown, so the two must change together. Where the columns are
// too wide, `full` equals `least` and the short form gets one line a player.
HudWant StatsOverlay::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::STATS;
    const int pitch = hudLinePitch(text);
    // Each player's name and average on a line of their own.
    w.least = playerColumns() * pitch;
    w.full = hudColumns(text).width() <= width ? HUD_LINES * pitch : w.least;
    return w;
}

void StatsOverlay::drawTable(BITMAP* target, const HudArea& at, const Columns& columns, int from,
                             int to, bool summaryTable)
{
    FONT* const text = at.text;
    const int x = at.x;
    int y = at.y;
    const int pitch = hudLinePitch(text);
    const HudPen white = hudWhitePen(text);
    const HudPen yellow = hudPen(text, Ink::Yellow);
    const int players = summaryTable ? 2 : formatted.columns;
    for (int line = from; line < to; ++line, y += pitch) {
        const bool head = line == 0;
        auto cell = [&](int c) { return summaryTable ? summaryCell(line, c) : keptCell(line, c); };
        const HudPen& label = summaryTable ? white : yellow;
        textout_ex(target, label.font, cell(0), x, y, label.colour, -1);
        for (int p = 0; p < players; ++p) {
            // Figures line up on their right edge: with a label of 40 and figures of 48 the edges
            // are x + 96 and x + 152.
            const int right = x + columns.label + (p + 1) * (COLUMN_GAP + columns.figure);
            const std::string shown =
                head ? fitted(cell(p + 1), text, columns.figure) : cell(p + 1);
            const HudPen& figure = head || summaryTable ? white : yellow;
            textout_right_ex(target, figure.font, shown.c_str(), right, y, figure.colour, -1);
        }
    }
}

// refresh comes first because both forms read the kept texts. The area can be too low for the
// table even where its width fits, so both are tested before the table is chosen.
void StatsOverlay::drawShown(BITMAP* target, const HudArea& area, const StatsShown& shows)
{
    refresh(shows);
    FONT* const text = area.text;
    const int pitch = hudLinePitch(text);
    const Columns columns = hudColumns(text);
    if (area.h >= HUD_LINES * pitch && columns.width() <= area.w) {
        drawTable(target, area, columns, 0, HUD_LINES, false);
        return;
    }
    // The short form: a name and its average on each line, the thrower's in yellow.
    const HudPen white = hudWhitePen(text);
    const HudPen yellow = hudPen(text, Ink::Yellow);
    const int figureW = columns.figure + COLUMN_GAP;
    for (int p = 0; p < shows.columns; ++p) {
        const int y = area.y + p * pitch;
        const HudPen& pen = p == shows.thrower ? yellow : white;
        const std::string name = fitted(keptCell(0, p + 1), text, area.w - figureW);
        textout_ex(target, pen.font, name.c_str(), area.x, y, pen.colour, -1);
        textout_right_ex(target, pen.font, keptCell(1, p + 1), area.x + area.w, y, pen.colour,
                         -1);
    }
}

// Gives the room for the summary whole and split in two. Of 15 lines at most, the first part takes
// 10 and the second 6: the names again, four doubles and the session.
HudResultWant StatsOverlay::resultWant(FONT* text) const
{
    const int pitch = hudLinePitch(text);
    const int w = summaryColumns(text).width() + 2 * SUMMARY_PADDING;
    // The last line needs only its letters' height, not the pitch to a next one.
    auto height = [&](int lines) {
        return (lines - 1) * pitch + text_height(text) + 2 * SUMMARY_PADDING;
    };
    // As tall as the most doubles make it, whatever this match threw at.
    HudResultWant want;
    want.w = w;
    want.h = height(MOST_SUMMARY_LINES);
    // The figures above, the doubles and the session below, each under the names.
    want.partW[0] = want.partW[1] = w;
    want.partH[0] = height(FIGURE_LINES);
    want.partH[1] = height(1 + MOST_SUMMARY_LINES - FIGURE_LINES);
    return want;
}

void StatsOverlay::drawGameOver(BITMAP* target, const HudArea* places, int parts,
                                const TurnView& view)
{
    (void)view;
    const int lines = summaryLines();
    for (int part = 0; part < parts; ++part) {
        const HudArea& place = places[part];
        // Opaque, unlike the result's panel: it covers the HUD's figures, which would show
        // through it between its own.
        // The place is kept for the most doubles; the panel is as tall as what it shows.
        const int shownLines = parts == 1  ? lines
                               : part == 0 ? FIGURE_LINES
                                           : 1 + lines - FIGURE_LINES;
        // The same sum as in resultWant, over the lines really shown. Two doubles make 13 lines,
        // so the second part has 1 + 13 - 10 = 4.
        const int shownH = (shownLines - 1) * hudLinePitch(place.text) + text_height(place.text) +
                           2 * SUMMARY_PADDING;
        rectfill(target, place.x, place.y, place.x + place.w - 1,
                 place.y + std::min(place.h, shownH) - 1, makecol(40, 40, 56));
        const Columns columns = summaryColumns(place.text);
        HudArea at = place;
        at.x += SUMMARY_PADDING;
        at.y += SUMMARY_PADDING;
        if (parts == 1) {
            drawTable(target, at, columns, 0, lines, true);
            continue;
        }
        if (part == 1) {
            drawTable(target, at, columns, 0, 1, true);
            at.y += hudLinePitch(place.text);
        }
        const int from = part == 0 ? 0 : FIGURE_LINES;
        const int to = part == 0 ? FIGURE_LINES : lines;
        drawTable(target, at, columns, from, to, true);
    }
}
