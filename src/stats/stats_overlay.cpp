#include "stats/stats_overlay.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "stats/match_stats.h"

namespace {

const int MARGIN = 4;
const int LINE_GAP = 2;
const int SUMMARY_PADDING = 6;
// Label column and two player columns, in characters of the 8-pixel library font: the HUD
// lines fit the 160-pixel strip, the summary the room beside the result at 640 x 480.
const int HUD_CHARS = 5 + 7 + 7;
const int SUMMARY_CHARS = 8 + 7 + 7;

static_assert(HUD_CHARS < StatsOverlay::LINE_CHARS && SUMMARY_CHARS < StatsOverlay::LINE_CHARS,
              "a line and its end fit the line buffers");

int lineHeight()
{
    return text_height(font) + LINE_GAP;
}

void formatAverage(char* out, std::size_t size, double value)
{
    std::snprintf(out, size, "%.2f", value);
}

}  // namespace

StatsOverlay::StatsOverlay(const MatchStats& matchStats) : stats(matchStats) {}

void StatsOverlay::refresh()
{
    bool same = true;
    for (int p = 0; p < 2; ++p) {
        const PlayerGameStats& g = stats.game(p);
        same = same && g.darts == shownDarts[p] && g.points == shownPoints[p] &&
               g.lastTurnTotal == shownLast[p];
    }
    if (same)
        return;
    char average[2][12];
    for (int p = 0; p < 2; ++p) {
        const PlayerGameStats& g = stats.game(p);
        shownDarts[p] = g.darts;
        shownPoints[p] = g.points;
        shownLast[p] = g.lastTurnTotal;
        formatAverage(average[p], sizeof average[p], g.threeDartAverage());
    }
    // Practice is player 1's alone: a second column would only ever show nothing.
    if (stats.practiceSession()) {
        std::snprintf(hud[0], LINE_CHARS, "%-5s%7s", "", "P1");
        std::snprintf(hud[1], LINE_CHARS, "%-5s%7s", "avg", average[0]);
        std::snprintf(hud[2], LINE_CHARS, "%-5s%7d", "darts", shownDarts[0]);
        std::snprintf(hud[3], LINE_CHARS, "%-5s%7d", "last", shownLast[0]);
        return;
    }
    std::snprintf(hud[0], LINE_CHARS, "%-5s%7s%7s", "", "P1", "P2");
    std::snprintf(hud[1], LINE_CHARS, "%-5s%7s%7s", "avg", average[0], average[1]);
    std::snprintf(hud[2], LINE_CHARS, "%-5s%7d%7d", "darts", shownDarts[0], shownDarts[1]);
    std::snprintf(hud[3], LINE_CHARS, "%-5s%7d%7d", "last", shownLast[0], shownLast[1]);
}

const char* StatsOverlay::hudLine(int line)
{
    refresh();
    return line >= 0 && line < HUD_LINES ? hud[line] : "";
}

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

const char* StatsOverlay::summaryLine(int line)
{
    int doubles[MOST_DOUBLES];
    const int doubleCount = doublesShown(doubles);
    if (line < 0 || line >= FIGURE_LINES + doubleCount + 1)
        return "";
    // The whole match's: for a match of one leg, that is its game.
    const PlayerGameStats& a = stats.match(0);
    const PlayerGameStats& b = stats.match(1);
    char left[12];
    char right[12];
    char* const row = summary[line];
    auto hitsOf = [](char* out, std::size_t size, int hits, int darts) {
        if (darts == 0)
            std::snprintf(out, size, "-");
        else
            std::snprintf(out, size, "%d/%d", hits, darts);
    };
    if (line >= FIGURE_LINES && line < FIGURE_LINES + doubleCount) {
        const int d = doubles[line - FIGURE_LINES];
        char name[8];
        std::snprintf(name, sizeof name, "D%d", d);
        hitsOf(left, sizeof left, a.doubleHits[d], a.doubleDarts[d]);
        hitsOf(right, sizeof right, b.doubleHits[d], b.doubleDarts[d]);
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", name, left, right);
        return row;
    }
    if (line == FIGURE_LINES + doubleCount) {
        // Every leg of the session so far, this one included once it is over.
        const PlayerRecord& sa = stats.record(0);
        const PlayerRecord& sb = stats.record(1);
        formatAverage(left, sizeof left, sa.threeDartAverage());
        formatAverage(right, sizeof right, sb.threeDartAverage());
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "session", left, right);
        return row;
    }
    switch (line) {
    case 0:
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "", "P1", "P2");
        break;
    case 1:
        formatAverage(left, sizeof left, a.threeDartAverage());
        formatAverage(right, sizeof right, b.threeDartAverage());
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "3-dart", left, right);
        break;
    case 2:
        formatAverage(left, sizeof left, a.firstNineAverage());
        formatAverage(right, sizeof right, b.firstNineAverage());
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "first 9", left, right);
        break;
    case 3:
        std::snprintf(row, LINE_CHARS, "%-8s%7d%7d", "darts", a.darts, b.darts);
        break;
    case 4:
        std::snprintf(left, sizeof left, "%.1f%%", a.checkoutPercentage());
        std::snprintf(right, sizeof right, "%.1f%%", b.checkoutPercentage());
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "checkout", left, right);
        break;
    case 5:
        std::snprintf(row, LINE_CHARS, "%-8s%7d%7d", "100+", a.tons, b.tons);
        break;
    case 6:
        std::snprintf(row, LINE_CHARS, "%-8s%7d%7d", "140+", a.tonForties, b.tonForties);
        break;
    case 7:
        std::snprintf(row, LINE_CHARS, "%-8s%7d%7d", "180", a.oneEighties, b.oneEighties);
        break;
    case 8:
        std::snprintf(row, LINE_CHARS, "%-8s%7d%7d", "highest", a.highestTurn, b.highestTurn);
        break;
    default:
        // Darts at a double and how many of them finished, over every double.
        hitsOf(left, sizeof left, sumOfDoubles(a.doubleHits), a.dartsAtDoubles());
        hitsOf(right, sizeof right, sumOfDoubles(b.doubleHits), b.dartsAtDoubles());
        std::snprintf(row, LINE_CHARS, "%-8s%7s%7s", "at dbl", left, right);
        break;
    }
    return row;
}

int StatsOverlay::summaryWidth()
{
    return SUMMARY_CHARS * text_length(font, " ") + 2 * SUMMARY_PADDING;
}

int StatsOverlay::summaryHeight() const
{
    return summaryLines() * lineHeight() - LINE_GAP + 2 * SUMMARY_PADDING;
}

void StatsOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    refresh();
    const int height = HUD_LINES * lineHeight() - LINE_GAP;
    // At the bottom of the area, leaving its top to a checkout hint.
    const int top = area.y + (area.h > height + 2 * MARGIN ? area.h - height - MARGIN : 0);
    const int x = area.x + MARGIN;
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    for (int i = 0; i < HUD_LINES; ++i)
        textout_ex(target, font, hud[i], x, top + i * lineHeight(), i == 0 ? white : yellow, -1);
}

void StatsOverlay::drawGameOver(BITMAP* target, int panelLeft, int panelW, const TurnView& view)
{
    (void)view;
    const int w = summaryWidth();
    const int h = summaryHeight();
    // Right of the result where there is room, else left of it.
    const int gap = 4;
    int left = panelLeft + panelW + gap;
    if (left + w > SCREEN_W)
        left = panelLeft - gap - w;
    if (left < 0)
        left = 0;
    const int top = (SCREEN_H - h) / 2;
    // Opaque, unlike the result's panel: it covers the HUD's figures, which would show
    // through it between its own.
    rectfill(target, left, top, left + w - 1, top + h - 1, makecol(40, 40, 56));
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    const int lines = summaryLines();
    for (int i = 0; i < lines; ++i)
        textout_ex(target, font, summaryLine(i), left + SUMMARY_PADDING,
                   top + SUMMARY_PADDING + i * lineHeight(), i == 0 ? yellow : white, -1);
}
