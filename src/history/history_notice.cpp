#include "history/history_notice.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "match/hud_text.h"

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

HudWant HistoryNotice::want(int width, FONT* text) const
{
    char first[32];
    char second[32];
    lines(recorder.status(), first, second);
    HudWant w;
    w.rank = HudRank::NOTICE;
    if (first[0] == '\0')
        return w;
    const int pitch = hudLinePitch(text);
    w.least = pitch;
    w.full = static_cast<int>(wrapWords(first, text, width).size() +
                              wrapWords(second, text, width).size()) *
             pitch;
    return w;
}

void HistoryNotice::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    char first[32];
    char second[32];
    lines(recorder.status(), first, second);
    if (first[0] == '\0')
        return;
    // Worded again only when the status changes, which is seldom.
    if (revision() != wrappedFor || area.w != wrappedWidth || area.text != wrappedFont) {
        shown = wrapWords(first, area.text, area.w);
        for (std::string& line : wrapWords(second, area.text, area.w))
            shown.push_back(std::move(line));
        wrappedFor = revision();
        wrappedWidth = area.w;
        wrappedFont = area.text;
    }
    const int pitch = hudLinePitch(area.text);
    const int orange = makecol(255, 160, 0);
    if (static_cast<int>(shown.size()) * pitch > area.h) {
        // The short form: whether it still tries.
        const bool stopped = recorder.status().state == HistoryRecorder::State::Stopped;
        textout_ex(target, area.text, stopped ? "History stopped" : "History waiting", area.x,
                   area.y, orange, -1);
        return;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const int y = area.y + static_cast<int>(i) * pitch;
        if (y + text_height(area.text) > area.y + area.h)
            break;
        textout_ex(target, area.text, shown[i].c_str(), area.x, y, orange, -1);
    }
}
