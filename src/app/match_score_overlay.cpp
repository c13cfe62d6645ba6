#include "app/match_score_overlay.h"

#include <allegro.h>

#include <cstdio>

#include "engine/match_score.h"

MatchScoreOverlay::MatchScoreOverlay(const MatchScore& score, bool atBottom)
    : score(score), atBottom(atBottom)
{
}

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
    if (score.format().sets > 0)
        std::snprintf(lines[lineCount++], LINE_CHARS, "Sets %d - %d", score.sets(0), score.sets(1));
    std::snprintf(lines[lineCount++], LINE_CHARS, "Legs %d - %d", score.legs(0), score.legs(1));
}

const char* MatchScoreOverlay::line(int index)
{
    refresh();
    return index >= 0 && index < lineCount ? lines[index] : nullptr;
}

void MatchScoreOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    refresh();
    const int lineH = text_height(font) + 2;
    const int white = makecol(255, 255, 255);
    int y = atBottom ? area.y + area.h - 4 - lineCount * lineH
                     : area.y + (area.h - lineCount * lineH) / 2;
    for (int i = 0; i < lineCount; ++i, y += lineH)
        textout_centre_ex(target, font, lines[i], area.x + area.w / 2, y, white, -1);
}
