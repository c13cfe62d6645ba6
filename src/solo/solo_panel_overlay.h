#pragma once

#include "match/hud_overlay.h"

struct FONT;
class SoloReferee;

// A solo game's state in the HUD's free area, a line each from its top: the game's name,
// the target, the round (or visit, or attempt), the score and the darts, in the game's small
// font, each line that would not fit the strip's width in the library's. Lines that do not fit
// the area's height are left out from the bottom; what it holds is a rectangle at the area's
// top (box), which later overlays are given the rest below.
class SoloPanelOverlay : public HudOverlay {
public:
    static const int MOST_LINES = 5;

    explicit SoloPanelOverlay(const SoloReferee& game);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    HudTaken taken(const HudArea& area) const override;
    long revision() const override;

    // The panel's lines as they stand; `lines` has room for MOST_LINES of 32 characters.
    // Gives how many there are.
    int lines(char (*lines)[32]) const;

    // Where the panel goes in `area`: the font its lines are spaced for and how many fit.
    struct Layout {
        FONT* font = nullptr;
        int lineH = 0;
        int shown = 0;
    };
    Layout layout(const HudArea& area) const;
    // The rectangle the panel covers in `area`: the area's width, as tall as its lines.
    HudArea box(const HudArea& area) const;

private:
    const SoloReferee& game;
};
