/*
 * Words the state of an online session for the HUD and marks the other player's pointer over the
 * board. The snapshot made by shows decides what is drawn: its count of changes and its seconds,
 * with the area's width and font, tell drawShown whether compose must wrap the texts again. The
 * want method wraps the same texts under the same line limit, so the room asked for and the lines
 * drawn agree. The connection's text must stay last, since both methods treat the last text apart.
 */
#include "online/online_label.h"

#include <allegro.h>

#include <algorithm>

#include "match/hud_text.h"
#include "online/online_session.h"
#include "online/remote_hand.h"
#include "text/shown_name.h"

namespace {

const int POINTER_RADIUS = 6;

}  // namespace

// Sets win over legs: 3 sets of 2 legs gives "first to 3 sets of 2 legs", while a single leg
// without sets adds nothing.
std::string OnlineLabel::setupText(const OnlineSetup& setup)
{
    std::string text = setup.game == GameKind::Cricket ? "Cricket" : rulesText(setup.rules);
    const MatchFormat& format = setup.format;
    if (format.sets > 0)
        text += ", first to " + std::to_string(format.sets) + " sets of " +
                std::to_string(format.legs) + " legs";
    else if (format.legs > 1)
        text += ", first to " + std::to_string(format.legs) + " legs";
    return text;
}

OnlineLabel::OnlineLabel(const OnlineSession& session, const RemoteHand& hand)
    : session(session),
      hand(hand)
{
}

OnlineShown OnlineLabel::shows(const TurnView& view) const
{
    OnlineShown now;
    now.said = session.revision();
    // The count while lost ticks down without any message.
    const OnlineSession::State state = session.state();
    now.secondsLeft = state == OnlineSession::State::Lost ? session.secondsLeft() : 0;
    now.trouble =
        state == OnlineSession::State::Lost || state == OnlineSession::State::Stopped ? 1 : 0;
    // The pointer fields stay at 0 on this side's own turn, so the other hand's moves then make no
    // difference between two snapshots.
    if (session.playing() && view.currentPlayer != session.localPlayer()) {
        const PointerInput pointer = hand.shown();
        now.handShown = 1;
        now.handX = pointer.x;
        now.handY = pointer.y;
        now.handButtons = pointer.buttons != 0 ? 1 : 0;
    }
    return now;
}

std::vector<std::string> OnlineLabel::texts() const
{
    const OnlineSetup& setup = session.setup();
    const int local = session.localPlayer();
    std::vector<std::string> said;
    said.reserve(TEXTS);
    for (int p = 0; p < 2; ++p)
        said.push_back(std::to_string(p + 1) + ": " + ShownName::forWindow(setup.names[p], 24) +
                       (p == local ? " (here)" : " (online)"));
    // The host's setup, which the joiner sees here before the first dart.
    said.push_back(setupText(setup));
    said.push_back(session.statusLine());
    return said;
}

void OnlineLabel::compose(const OnlineShown& shows, int room, FONT* text)
{
    lines.clear();
    lineCount = 0;
    statusFrom = 0;
    const std::vector<std::string> said = texts();
    for (size_t t = 0; t < said.size(); ++t) {
        for (std::string& line : wrapWords(said[t], text, room))
            if (lineCount < MOST_LINES) {
                lines.push_back(std::move(line));
                ++lineCount;
            }
        // After the text before the last, the count of lines so far is where the connection's
        // begin: with names of one line each and a setup of two, statusFrom is 4.
        if (t + 2 == said.size())
            statusFrom = lineCount;
    }
    composedFor = shows.said;
    composedSeconds = shows.secondsLeft;
    composedRoom = room;
    composedFont = text;
}

HudWant OnlineLabel::want(int width, FONT* text) const
{
    HudWant w;
    w.rank = HudRank::WHO;
    const int pitch = hudLinePitch(text);
    const std::vector<std::string> said = texts();
    int fixed = 0;
    for (size_t t = 0; t + 1 < said.size(); ++t)
        fixed += static_cast<int>(wrapWords(said[t], text, width).size());
    // The connection's line changes as it goes; two lines are kept for it.
    const int status = std::max(2, static_cast<int>(wrapWords(said.back(), text, width).size()));
    // The same limit as in compose: three single lines and the two kept give 5 line pitches.
    w.full = std::min(MOST_LINES, fixed + status) * pitch;
    w.least = w.full;
    return w;
}

void OnlineLabel::drawShown(BITMAP* target, const HudArea& area, const OnlineShown& shows)
{
    // A changed width or font forces new wrapping even when the session said nothing new, since
    // the old breaks no longer fit.
    if (composedFor != shows.said || composedSeconds != shows.secondsLeft ||
        composedRoom != area.w || composedFont != area.text)
        compose(shows, area.w, area.text);
    const HudPen white = hudWhitePen(area.text);
    const HudPen alarm = hudPen(area.text, Ink::Alarm);
    const int pitch = hudLinePitch(area.text);
    const bool trouble = shows.trouble != 0;
    // The two names and the match first, then the connection's line, in red when it is in
    // trouble.
    for (int i = 0; i < lineCount; ++i) {
        const int y = area.y + i * pitch;
        // A line that would cross the lower edge is left out whole, along with those after it.
        if (y + text_height(area.text) > area.y + area.h)
            break;
        const bool status = i >= statusFrom && trouble;
        const HudPen& pen = status ? alarm : white;
        textout_ex(target, pen.font, lines[i].c_str(), area.x, y, pen.colour, -1);
    }
}

void OnlineLabel::drawShownOverBoard(BITMAP* target, const OnlineShown& shows)
{
    if (!shows.handShown)
        return;
    const int x = shows.handX;
    const int y = shows.handY;
    const int colour = makecol(255, 220, 0);
    circle(target, x, y, POINTER_RADIUS, colour);
    if (shows.handButtons != 0)
        circlefill(target, x, y, POINTER_RADIUS / 2, colour);
    // The cross reaches twice the radius, 12 pixels each way from the centre.
    hline(target, x - 2 * POINTER_RADIUS, y, x + 2 * POINTER_RADIUS, colour);
    vline(target, x, y - 2 * POINTER_RADIUS, y + 2 * POINTER_RADIUS, colour);
}
