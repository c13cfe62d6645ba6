#include "history/history_notice.h"

#include <allegro.h>

#include <cstdio>

#include "loading/fonts.h"

namespace {

const int MARGIN = 6;
// Below the checkout hint's two lines, above the statistics at the area's foot.
const int LINES_BELOW_TOP = 3;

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
    const int y = area.y + MARGIN + LINES_BELOW_TOP * (text_height(font) + 2);
    const int orange = makecol(255, 160, 0);
    textout_ex(target, smallFont, first, x, y, orange, -1);
    textout_ex(target, smallFont, second, x, y + lineHeight, orange, -1);
}
