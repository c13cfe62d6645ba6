#include "app/match_score_overlay.h"

#include <allegro.h>

#include <cstdio>

#include "engine/match_score.h"
#include "match/hud_text.h"

namespace {

// The widest the one-line forms get: at most 7 sets and 11 legs are played to.
const char* const WIDEST_LINE = "S 7-7  L 10-10";

}  // namespace

MatchScoreOverlay::MatchScoreOverlay(const MatchScore& score) : score(score) {}

long MatchScoreOverlay::revision() const
{
    // Each count is below 16: at most 11 legs and 7 sets are played to.
    return score.legs(0) + 16L * score.legs(1) + 256L * score.sets(0) + 4096L * score.sets(1);
}

void MatchScoreOverlay::refresh()
{
    if (shown == revision())
        return;
    shown = revision();
    lineCount = 0;
    if (score.format().sets > 0) {
        std::snprintf(lines[lineCount++], LINE_CHARS, "Sets %d - %d", score.sets(0), score.sets(1));
        std::snprintf(together, sizeof together, "Sets %d-%d  Legs %d-%d", score.sets(0),
                      score.sets(1), score.legs(0), score.legs(1));
        std::snprintf(shortest, sizeof shortest, "S %d-%d  L %d-%d", score.sets(0), score.sets(1),
                      score.legs(0), score.legs(1));
    } else {
        std::snprintf(together, sizeof together, "Legs %d - %d", score.legs(0), score.legs(1));
        std::snprintf(shortest, sizeof shortest, "%s", together);
    }
    std::snprintf(lines[lineCount++], LINE_CHARS, "Legs %d - %d", score.legs(0), score.legs(1));
}

const char* MatchScoreOverlay::line(int index)
{
    refresh();
    return index >= 0 && index < lineCount ? lines[index] : nullptr;
}

const char* MatchScoreOverlay::oneLine()
{
    refresh();
    return together;
}

HudWant MatchScoreOverlay::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::SCORE;
    const int pitch = hudLinePitch(text);
    const bool sets = score.format().sets > 0;
    w.full = (sets ? 2 : 1) * pitch;
    w.least = sets && text_length(text, WIDEST_LINE) > width ? w.full : pitch;
    return w;
}

void MatchScoreOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    refresh();
    const int pitch = hudLinePitch(area.text);
    const int white = hudWhite(area.text);
    const int cx = area.x + area.w / 2;
    if (lineCount * pitch <= area.h) {
        for (int i = 0; i < lineCount; ++i)
            textout_centre_ex(target, area.text, lines[i], cx, area.y + i * pitch, white, -1);
        return;
    }
    const char* const one = text_length(area.text, together) <= area.w ? together : shortest;
    textout_centre_ex(target, area.text, one, cx, area.y, white, -1);
}
