#pragma once

#include "match/hud_overlay.h"

// Says in the HUD's free area which player the computer throws for, and at what level.
class ComputerLabel : public HudOverlay {
public:
    // player 0 or 1; level 1..5.
    ComputerLabel(int player, int level);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;

private:
    char line[48];
};
