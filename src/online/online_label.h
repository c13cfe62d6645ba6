#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay.h"
#include "online/online_setup.h"

class OnlineSession;
class RemoteHand;

// Says in the HUD who plays whom online, the match they play (the host's setup) and how the
// connection stands (waiting, lost with
// the seconds left, stopped and why), and draws the other player's pointer over the board
// while it is their throw, so that this side watches the dart carried onto the pad.
class OnlineLabel : public HudOverlay {
public:
    OnlineLabel(const OnlineSession& session, const RemoteHand& hand);

    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    void drawOverBoard(BITMAP* target, const TurnView& view) override;
    long revision() const override;

    // The match's game, rules and format in a line: "X01 301 double out, first to 2 legs".
    static std::string setupText(const OnlineSetup& setup);

private:
    // The names', the match's and the connection's texts, before wrapping.
    std::vector<std::string> texts() const;
    // The lines for the session as it stands, composed only when it changed.
    void compose(int room, FONT* text);

    static const int MOST_LINES = 8;
    static const int TEXTS = 4;  // the two names, the match and the connection

    const OnlineSession& session;
    const RemoteHand& hand;
    std::vector<std::string> lines;
    int lineCount = 0;
    int statusFrom = 0;  // the first line of the connection's
    long composedFor = -1;
    int composedRoom = -1;
    FONT* composedFont = nullptr;
};
