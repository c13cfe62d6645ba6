#include "history/history_notice.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "loading/fonts.h"

namespace {

const int MARGIN = 6;

}  // namespace

void HistoryNotice::lines(const HistoryRecorder::Status& status, char first[32], char second[32])
{
    first[0] = second[0] = '\0';
    if (status.state == HistoryRecorder::State::Recording)
        return;
    std::snprintf(first, 32, "History: %s", HistoryProblems::shortName(status.problem));
    if (status.state == HistoryRecorder::State::Stopped)
        std::snprintf(second, 32, "not recording");
    else if (status.turnsKept == 0)
        std::snprintf(second, 32, "trying again");
    else
        std::snprintf(second, 32, "%d turn%s kept", status.turnsKept,
                      status.turnsKept == 1 ? "" : "s");
}

long HistoryNotice::revision() const
{
    const HistoryRecorder::Status s = recorder.status();
    return static_cast<long>(s.state) | (static_cast<long>(s.problem) << 2) |
           (static_cast<long>(s.turnsKept) << 8);
}

void HistoryNotice::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    char first[32];
    char second[32];
    lines(recorder.status(), first, second);
    if (first[0] == '\0')
        return;
    const int lineHeight = text_height(smallFont) + 2;
    const int x = area.x + MARGIN;
    // At the foot of what the other options left: the top holds the computer's label, a
    // checkout hint or a practice session's lines, the foot the statistics, which go first.
    const int y = std::max(area.y, area.y + area.h - MARGIN - 2 * lineHeight);
    const int orange = makecol(255, 160, 0);
    textout_ex(target, smallFont, first, x, y, orange, -1);
    textout_ex(target, smallFont, second, x, y + lineHeight, orange, -1);
}
