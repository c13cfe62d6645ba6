#include "solo/solo_panel_overlay.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "loading/fonts.h"
#include "solo/solo_referee.h"

namespace {

const int MARGIN = 4;
const int LINE = 32;

void target(char* line, const char* ring, int number)
{
    if (number == 25)
        std::snprintf(line, LINE, "Target %s", ring[0] ? "Bull (50)" : "Bull");
    else
        std::snprintf(line, LINE, "Target %s%d", ring, number);
}

}  // namespace

SoloPanelOverlay::SoloPanelOverlay(const SoloReferee& game) : game(game) {}

long SoloPanelOverlay::revision() const
{
    return game.revision();
}

int SoloPanelOverlay::lines(char (*out)[32]) const
{
    const SoloView v = game.rules().view();
    int n = 0;
    std::snprintf(out[n++], LINE, "%s", SoloReferee::title(game.kind()));
    switch (game.kind()) {
    case GameKind::Bobs27:
        target(out[n++], "D", v.target);
        std::snprintf(out[n++], LINE, "Round %d of %d", v.round, v.rounds);
        std::snprintf(out[n++], LINE, "Score %d", v.score);
        std::snprintf(out[n++], LINE, "Darts %d", v.darts);
        break;
    case GameKind::OneTwoOne:
        std::snprintf(out[n++], LINE, "Target %d", v.target);
        std::snprintf(out[n++], LINE, "Attempt %d of %d", v.round, v.rounds);
        std::snprintf(out[n++], LINE, "Left %d", v.score);
        if (v.best > 0)
            std::snprintf(out[n++], LINE, "Best %d", v.best);
        else
            std::snprintf(out[n++], LINE, "Best -");
        break;
    default:
        if (v.over)
            std::snprintf(out[n++], LINE, "Done");
        else
            target(out[n++], "", v.target);
        std::snprintf(out[n++], LINE, "Visit %d", v.round);
        std::snprintf(out[n++], LINE, "Darts %d", v.darts);
        break;
    }
    return n;
}

SoloPanelOverlay::Layout SoloPanelOverlay::layout(const HudArea& area) const
{
    char text[MOST_LINES][LINE];
    const int n = lines(text);
    // Spaced for the game's font where any line fits across in it; lines that do not are
    // drawn in the library's narrower one.
    Layout l;
    l.font = font;
    for (int i = 0; i < n; ++i)
        if (text_length(smallFont, text[i]) <= area.w - 2 * MARGIN)
            l.font = smallFont;
    l.lineH = text_height(l.font) + 2;
    l.shown = std::clamp((area.h - 2 * MARGIN) / std::max(1, l.lineH), 0, n);
    return l;
}

HudArea SoloPanelOverlay::box(const HudArea& area) const
{
    const Layout l = layout(area);
    HudArea b = area;
    b.h = l.shown > 0 ? std::min(area.h, 2 * MARGIN + l.shown * l.lineH) : 0;
    return b;
}

HudTaken SoloPanelOverlay::taken(const HudArea& area) const
{
    HudTaken t;
    t.top = box(area).h;
    return t;
}

void SoloPanelOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    char text[MOST_LINES][LINE];
    lines(text);
    const Layout l = layout(area);
    const int white = makecol(255, 255, 255);
    const int yellow = makecol(255, 255, 0);
    for (int i = 0; i < l.shown; ++i) {
        FONT* const f = text_length(l.font, text[i]) <= area.w - 2 * MARGIN ? l.font : font;
        const int y = area.y + MARGIN + i * l.lineH + (l.lineH - 2 - text_height(f)) / 2;
        textout_ex(target, f, text[i], area.x + MARGIN, y, i == 0 ? yellow : white, -1);
    }
}
