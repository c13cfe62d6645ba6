/*
 * Keeps the match's score as ready-made text and draws it in the space the layout gives. Drawing
 * and the text getters both go through refresh first, which rewrites the buffers only when the
 * numbers have changed.
 */
#include "app/match_score_overlay.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "engine/match_score.h"
#include "match/hud_text.h"

namespace {

// The widest the one-line forms get: at most 7 sets and 11 legs are played to.
const char* const WIDEST_LINE = "S 7-7  L 10-10";

}  // namespace

MatchScoreOverlay::MatchScoreOverlay(const MatchScore& score) : score(score) {}

MatchScoreShown MatchScoreOverlay::shows(const TurnView& view) const
{
    (void)view;
    MatchScoreShown now;
    for (int p = 0; p < 2; ++p) {
        now.legs[p] = score.legs(p);
        now.sets[p] = score.sets(p);
    }
    // A flag for whether the format has sets, not a count of them.
    now.setsPlayed = score.format().sets > 0 ? 1 : 0;
    return now;
}

void MatchScoreOverlay::refresh(const MatchScoreShown& now)
{
    // The struct holds only ints, so comparing bytes compares values. formattedFor starts with
    // setsPlayed at -1, which shows never gives, so the first call always formats.
    if (std::memcmp(&now, &formattedFor, sizeof now) == 0)
        return;
    formattedFor = now;
    const int* legs = now.legs;
    const int* sets = now.sets;
    lineCount = 0;
    if (now.setsPlayed) {
        std::snprintf(lines[lineCount++], LINE_CHARS, "Sets %d - %d", sets[0], sets[1]);
        std::snprintf(together, sizeof together, "Sets %d-%d  Legs %d-%d", sets[0], sets[1],
                      legs[0], legs[1]);
        std::snprintf(shortest, sizeof shortest, "S %d-%d  L %d-%d", sets[0], sets[1], legs[0],
                      legs[1]);
    } else {
        std::snprintf(together, sizeof together, "Legs %d - %d", legs[0], legs[1]);
        // Without sets there is nothing to shorten, so both one-line forms are the same.
        std::snprintf(shortest, sizeof shortest, "%s", together);
    }
    std::snprintf(lines[lineCount++], LINE_CHARS, "Legs %d - %d", legs[0], legs[1]);
}

const char* MatchScoreOverlay::line(int index)
{
    // Refreshed before the index is checked, since lineCount may change; shows ignores the view,
    // so an empty one will do.
    refresh(shows(TurnView()));
    return index >= 0 && index < lineCount ? lines[index] : nullptr;
}

const char* MatchScoreOverlay::oneLine()
{
    refresh(shows(TurnView()));
    return together;
}

HudWant MatchScoreOverlay::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::SCORE;
    const int pitch = hudLinePitch(text);
    const bool sets = score.format().sets > 0;
    w.full = (sets ? 2 : 1) * pitch;
    // One line is enough only if the widest short form fits the width. With sets and a pitch of
    // 10, full is 20 and least is 10, or 20 in a strip too narrow for that form.
    w.least = sets && text_length(text, WIDEST_LINE) > width ? w.full : pitch;
    return w;
}

void MatchScoreOverlay::drawShown(BITMAP* target, const HudArea& area,
                                  const MatchScoreShown& shows)
{
    refresh(shows);
    const int pitch = hudLinePitch(area.text);
    const int white = hudWhite(area.text);
    const int cx = area.x + area.w / 2;
    // Two lines at a pitch of 10 need a height of 20; at 19 a single line is drawn, the longer
    // form if it fits the width.
    if (lineCount * pitch <= area.h) {
        for (int i = 0; i < lineCount; ++i)
            textout_centre_ex(target, area.text, lines[i], cx, area.y + i * pitch, white, -1);
        return;
    }
    const char* const one = text_length(area.text, together) <= area.w ? together : shortest;
    textout_centre_ex(target, area.text, one, cx, area.y, white, -1);
}
