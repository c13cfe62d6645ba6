/*
 * Tells the player when the history is not being recorded, and takes no room while it is. The
 * recorder's status becomes a key of ints in shows(), drawShown() turns that key back into a
 * status, and lines() words it for both measuring and drawing. The wrapped lines are kept between
 * frames.
 */
#include "history/history_notice.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "match/hud_text.h"

// Both buffers hold 32 bytes with the ending null, and longer text is cut. An empty first line
// means there is nothing to show. While still trying, 0 turns kept gives "trying again", 1 gives
// "1 turn kept" and 3 gives "3 turns kept".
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

namespace {

// The reverse of the casts in shows(), so that drawing uses the status the key was made from, not
// a later one.
HistoryRecorder::Status statusOf(const HistoryShown& shown)
{
    HistoryRecorder::Status status;
    status.state = static_cast<HistoryRecorder::State>(shown.state);
    status.problem = static_cast<HistoryProblem>(shown.problem);
    status.turnsKept = shown.turnsKept;
    return status;
}

bool same(const HistoryShown& a, const HistoryShown& b)
{
    return a.state == b.state && a.problem == b.problem && a.turnsKept == b.turnsKept;
}

}  // namespace

HistoryShown HistoryNotice::shows(const TurnView& view) const
{
    (void)view;
    const HistoryRecorder::Status s = recorder.status();
    return HistoryShown{static_cast<int>(s.state), static_cast<int>(s.problem), s.turnsKept};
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
    // Height depends on the width: if the first line wraps into two and the second stays whole, a
    // pitch of 10 asks for 30.
    w.full = static_cast<int>(wrapWords(first, text, width).size() +
                              wrapWords(second, text, width).size()) *
             pitch;
    return w;
}

void HistoryNotice::drawShown(BITMAP* target, const HudArea& area, const HistoryShown& shows)
{
    const HistoryRecorder::Status status = statusOf(shows);
    char first[32];
    char second[32];
    lines(status, first, second);
    if (first[0] == '\0')
        return;
    // Worded again only when the status changes, which is seldom.
    if (!same(shows, wrappedFor) || area.w != wrappedWidth || area.text != wrappedFont) {
        // Replaces the old wording; the second line's pieces then follow the first's.
        worded = wrapWords(first, area.text, area.w);
        for (std::string& line : wrapWords(second, area.text, area.w))
            worded.push_back(std::move(line));
        wrappedFor = shows;
        wrappedWidth = area.w;
        wrappedFont = area.text;
    }
    const int pitch = hudLinePitch(area.text);
    const HudPen orange = hudPen(area.text, Ink::Orange);
    // Three lines at a pitch of 10 need 30, so an area 25 high gets the single short line.
    if (static_cast<int>(worded.size()) * pitch > area.h) {
        // The short form: whether it still tries.
        const bool stopped = status.state == HistoryRecorder::State::Stopped;
        textout_ex(target, orange.font, stopped ? "History stopped" : "History waiting", area.x,
                   area.y, orange.colour, -1);
        return;
    }
    for (size_t i = 0; i < worded.size(); ++i) {
        const int y = area.y + static_cast<int>(i) * pitch;
        // The test above counts pitches, this one the font's own height: a line that would pass
        // the area's bottom is left out.
        if (y + text_height(area.text) > area.y + area.h)
            break;
        textout_ex(target, orange.font, worded[i].c_str(), area.x, y, orange.colour, -1);
    }
}
