#include "online/online_label.h"

#include <allegro.h>

#include "online/online_session.h"
#include "online/remote_hand.h"
#include "text/shown_name.h"

namespace {

const int LABEL_MARGIN = 4;
const int LABEL_LINE_GAP = 2;
const int POINTER_RADIUS = 6;

}  // namespace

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

long OnlineLabel::revision() const
{
    // The count while lost ticks down without any message.
    const bool counting = session.state() == OnlineSession::State::Lost;
    return session.revision() * 256 + (counting ? session.secondsLeft() : 0);
}

void OnlineLabel::compose(int room)
{
    const OnlineSetup& setup = session.setup();
    const int local = session.localPlayer();
    std::string texts[4];
    for (int p = 0; p < 2; ++p)
        texts[p] = std::to_string(p + 1) + ": " + ShownName::forWindow(setup.names[p], 24) +
                   (p == local ? " (here)" : " (online)");
    // The host's setup, which the joiner sees here before the first dart.
    texts[2] = setupText(setup);
    texts[3] = session.statusLine();
    lineCount = 0;
    // Word by word into lines as wide as the area allows.
    for (const std::string& text : texts) {
        std::string line;
        std::size_t at = 0;
        while (at < text.size() && lineCount < MOST_LINES) {
            std::size_t end = text.find(' ', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string word = text.substr(at, end - at);
            std::string candidate = line;
            if (!candidate.empty())
                candidate += ' ';
            candidate += word;
            if (!line.empty() && text_length(font, candidate.c_str()) > room) {
                lines[lineCount++] = line;
                line = word;
            } else {
                line = candidate;
            }
            at = end + 1;
        }
        if (!line.empty() && lineCount < MOST_LINES)
            lines[lineCount++] = line;
        if (&text == &texts[2])
            statusFrom = lineCount;
    }
    composedFor = revision();
    composedRoom = room;
}

void OnlineLabel::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    const int room = area.w - 2 * LABEL_MARGIN;
    if (composedFor != revision() || composedRoom != room)
        compose(room);
    const int white = makecol(255, 255, 255);
    const int alarm = makecol(255, 96, 64);
    const int lineHeight = text_height(font) + LABEL_LINE_GAP;
    const bool trouble = session.state() == OnlineSession::State::Lost ||
                         session.state() == OnlineSession::State::Stopped;
    int left = 0, top = 0, right = 0, bottom = 0;
    get_clip_rect(target, &left, &top, &right, &bottom);
    const int clipped = get_clip_state(target);
    add_clip_rect(target, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1);
    // The two names and the match first, then the connection's line, in red when it is in
    // trouble.
    int y = area.y + LABEL_MARGIN;
    for (int i = 0; i < lineCount; ++i) {
        const bool status = i >= statusFrom && trouble;
        textout_ex(target, font, lines[i].c_str(), area.x + LABEL_MARGIN, y, status ? alarm : white,
                   -1);
        y += lineHeight;
    }
    set_clip_rect(target, left, top, right, bottom);
    set_clip_state(target, clipped);
}

void OnlineLabel::drawOverBoard(BITMAP* target, const TurnView& view)
{
    if (!session.playing() || view.currentPlayer == session.localPlayer())
        return;
    const PointerInput pointer = hand.shown();
    const int colour = makecol(255, 220, 0);
    circle(target, pointer.x, pointer.y, POINTER_RADIUS, colour);
    if (pointer.buttons != 0)
        circlefill(target, pointer.x, pointer.y, POINTER_RADIUS / 2, colour);
    hline(target, pointer.x - 2 * POINTER_RADIUS, pointer.y, pointer.x + 2 * POINTER_RADIUS,
          colour);
    vline(target, pointer.x, pointer.y - 2 * POINTER_RADIUS, pointer.y + 2 * POINTER_RADIUS,
          colour);
}
