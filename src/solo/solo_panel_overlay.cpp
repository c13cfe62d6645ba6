/*
 * Turns the state of a solo game into a few short text lines, breaks them to the strip's width and
 * draws as many as fit. The text is built afresh from the referee's rules at each request, and the
 * turn view plays no part in it. Measuring and drawing share one wrapping routine, so the height
 * asked for matches what is drawn at the same width and font. Drawing keeps its wrapped lines
 * together with the text, width and font they were made for, and layout reuses them while all
 * three still match.
 */
#include "solo/solo_panel_overlay.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <string>
#include <utility>

#include "loading/fonts.h"
#include "match/hud_text.h"
#include "solo/solo_referee.h"

namespace {

const int LINE = 32;

// Number 25 is worded as the bull, and a non-empty ring makes it the 50: "D" with 16 gives "Target
// D16", "D" with 25 gives "Target Bull (50)".
void target(char* line, const char* ring, int number)
{
    if (number == 25)
        std::snprintf(line, LINE, "Target %s", ring[0] ? "Bull (50)" : "Bull");
    else
        std::snprintf(line, LINE, "Target %s%d", ring, number);
}

}  // namespace

SoloPanelOverlay::SoloPanelOverlay(const SoloReferee& game) : game(game) {}

SoloShown SoloPanelOverlay::shows(const TurnView& view) const
{
    (void)view;
    // Starts zero-filled, so the bytes behind each line's end are equal too; the memcmp checks
    // below rely on that to see equal text as equal.
    SoloShown now;
    now.count = lines(now.lines);
    return now;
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
        // A best of 0 means none yet and shows as a dash.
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

std::vector<std::string> SoloPanelOverlay::wrapped(const SoloShown& shows, int width, FONT* text,
                                                   int* titleLines)
{
    std::vector<std::string> out;
    for (int i = 0; i < shows.count; ++i) {
        for (std::string& line : wrapWords(shows.lines[i], text, width))
            out.push_back(std::move(line));
        // Taken right after the first line is broken up, so a name split in two gives 2 and both
        // parts get the title's colour.
        if (i == 0 && titleLines)
            *titleLines = static_cast<int>(out.size());
    }
    return out;
}

SoloPanelOverlay::Layout SoloPanelOverlay::layout(const HudArea& area, const SoloShown& shows) const
{
    Layout l;
    l.font = area.text ? area.text : smallFont;
    l.lineH = hudLinePitch(l.font);
    // Being const, this cannot store a new wrapping; without a match it wraps just to count the
    // lines.
    const bool kept = composed && composedWidth == area.w && composedFont == l.font &&
                      std::memcmp(&composedFor, &shows, sizeof shows) == 0;
    const int n = static_cast<int>(kept ? worded.size()
                                        : wrapped(shows, area.w, l.font, nullptr).size());
    // Whole lines only: a height of 50 with a pitch of 12 gives 4, even if there are 5 lines. A
    // negative height gives 0.
    l.shown = std::clamp(area.h / std::max(1, l.lineH), 0, n);
    return l;
}

HudArea SoloPanelOverlay::box(const HudArea& area) const
{
    const Layout l = layout(area);
    HudArea b = area;
    b.h = l.shown > 0 ? std::min(area.h, l.shown * l.lineH) : 0;
    return b;
}

HudWant SoloPanelOverlay::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::GAME;
    w.full = static_cast<int>(wrapped(shows(TurnView()), width, text, nullptr).size()) *
             hudLinePitch(text);
    // The least equals the full height, so the panel offers no shortened form.
    w.least = w.full;
    return w;
}

void SoloPanelOverlay::word(const SoloShown& shows, int width, FONT* text)
{
    if (composed && composedWidth == width && composedFont == text &&
        std::memcmp(&composedFor, &shows, sizeof shows) == 0)
        return;
    worded = wrapped(shows, width, text, &titleLines);
    composed = true;
    composedFor = shows;
    composedWidth = width;
    composedFont = text;
}

void SoloPanelOverlay::drawShown(BITMAP* target, const HudArea& area, const SoloShown& shows)
{
    // Worded again only when the game or the area changed, not in every frame.
    word(shows, area.w, area.text ? area.text : smallFont);
    // Must follow word(), which makes the stored lines match, so that layout counts them instead
    // of wrapping again.
    const Layout l = layout(area, shows);
    const HudPen white = hudWhitePen(l.font);
    const HudPen yellow = hudPen(l.font, Ink::Yellow);
    for (int i = 0; i < l.shown && i < static_cast<int>(worded.size()); ++i) {
        const HudPen& pen = i < titleLines ? yellow : white;
        textout_ex(target, pen.font, worded[i].c_str(), area.x, area.y + i * l.lineH,
                   pen.colour, -1);
    }
}
