#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay_of.h"
#include "online/online_setup.h"

class OnlineSession;
class RemoteHand;

// Says in the HUD who plays whom online, the match they play (the host's setup) and how the
// connection stands (waiting, lost with
// the seconds left, stopped and why), and draws the other player's pointer over the board
// while it is their throw, so that this side watches the dart carried onto the pad.
// What the label shows: the session's texts by the session's own count of their changes
// (names, setup and status are worded anew only then), the seconds left while the
// connection is lost, and the other player's pointer while it is shown.
struct OnlineShown {
    long long said = 0;
    int secondsLeft = 0;
    int trouble = 0;
    int handShown = 0;
    int handX = 0;
    int handY = 0;
    int handButtons = 0;
};

class OnlineLabel : public HudOverlayOf<OnlineShown> {
public:
    OnlineLabel(const OnlineSession& session, const RemoteHand& hand);

    HudWant want(int width, FONT* text) const override;
    OnlineShown shows(const TurnView& view) const override;

    // The match's game, rules and format in a line: "X01 301 double out, first to 2 legs".
    static std::string setupText(const OnlineSetup& setup);

protected:
    void drawShown(BITMAP* target, const HudArea& area, const OnlineShown& shows) override;
    void drawShownOverBoard(BITMAP* target, const OnlineShown& shows) override;
    // Its lines change with the texts, not with the pointer.
    long wantKey(const OnlineShown& shows) const override
    {
        return static_cast<long>(shows.said * 256 + shows.secondsLeft);
    }

private:
    // The names', the match's and the connection's texts, before wrapping.
    std::vector<std::string> texts() const;
    // The lines for the session as it stands, composed only when it changed.
    void compose(const OnlineShown& shows, int room, FONT* text);

    static const int MOST_LINES = 8;
    static const int TEXTS = 4;  // the two names, the match and the connection

    const OnlineSession& session;
    const RemoteHand& hand;
    std::vector<std::string> lines;
    int lineCount = 0;
    int statusFrom = 0;  // the first line of the connection's
    long long composedFor = -1;
    int composedSeconds = -1;
    int composedRoom = -1;
    FONT* composedFont = nullptr;
};
