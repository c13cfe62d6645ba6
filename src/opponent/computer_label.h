#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay.h"

// Says in the HUD's free area which player the computer throws for, and at what level:
// "Player 2: computer, level 3", or in its short form "Computer, level 3" (where even that
// does not fit a line, "Computer lvl 3").
class ComputerLabel : public HudOverlay {
public:
    // player 0 or 1; level 1..5.
    ComputerLabel(int player, int level);

    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;

    // The label's lines wrapped to `width` in `text`, the short form when `brief`.
    std::vector<std::string> lines(int width, FONT* text, bool brief) const;

private:
    std::string full;
    std::string brief;
    std::string briefest;
    // The lines as last wrapped for an area of this size and font.
    std::vector<std::string> shown;
    int wrappedWidth = -1;
    int wrappedHeight = -1;
    FONT* wrappedFont = nullptr;
};
