#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay_of.h"

// Says in the HUD's free area which player the computer throws for, and at what level:
// "Player 2: computer, level 3", or in its short form "Computer, level 3" (where even that
// does not fit a line, "Computer lvl 3").
// What it shows never changes in a run: who the computer is.
struct ComputerShown {
    int player = 0;
    int level = 0;
};

class ComputerLabel : public HudOverlayOf<ComputerShown> {
public:
    // player 0 or 1; level 1..5.
    ComputerLabel(int player, int level);

    HudWant want(int width, FONT* text) const override;
    ComputerShown shows(const TurnView& view) const override;

    // The label's lines wrapped to `width` in `text`, the short form when `brief`.
    std::vector<std::string> lines(int width, FONT* text, bool brief) const;

protected:
    void drawShown(BITMAP* target, const HudArea& area, const ComputerShown& shows) override;
    long wantKey(const ComputerShown& shows) const override
    {
        (void)shows;
        return 0;
    }

private:
    ComputerShown who;
    std::string full;
    std::string brief;
    std::string briefest;
    // The lines as last wrapped for an area of this size and font.
    std::vector<std::string> worded;
    int wrappedWidth = -1;
    int wrappedHeight = -1;
    FONT* wrappedFont = nullptr;
};
