#pragma once

#include "match/hud_overlay.h"

// Says in the HUD's free area which player the computer throws for, and at what level.
class ComputerLabel : public HudOverlay {
public:
    // player 0 or 1; level 1..5.
    ComputerLabel(int player, int level);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    // Its lines at the top of the area.
    HudTaken taken(const HudArea& area) const override;

private:
    static constexpr int LINE_CHARS = 48;
    static constexpr int MOST_LINES = 8;  // one a word at most

    // Breaks the label word by word into lines no wider than `room`.
    void wrap(int room);

    char line[LINE_CHARS];
    // The label as last wrapped, for an area `wrappedFor` pixels wide.
    char lines[MOST_LINES][LINE_CHARS] = {};
    int lineCount = 0;
    int wrappedFor = -1;
};
