#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay.h"

struct FONT;
class SoloReferee;

// A solo game's state in the HUD's free area, a line each from its top: the game's name,
// the target, the round (or visit, or attempt), the score and the darts, in the layout's
// font, a line too wide for the strip broken between words. Lines that do not fit the
// area's height are left out from the bottom; what it holds is a rectangle at the area's
// top (box).
class SoloPanelOverlay : public HudOverlay {
public:
    static const int MOST_LINES = 5;

    explicit SoloPanelOverlay(const SoloReferee& game);

    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    long revision() const override;

    // The panel's lines as they stand; `lines` has room for MOST_LINES of 32 characters.
    // Gives how many there are.
    int lines(char (*lines)[32]) const;

    // Where the panel goes in `area`: the font its lines are spaced for (the area's, the
    // game's small one when the area names none) and how many fit.
    struct Layout {
        FONT* font = nullptr;
        int lineH = 0;
        int shown = 0;
    };
    Layout layout(const HudArea& area) const;
    // The rectangle the panel covers in `area`: the area's width, as tall as its lines.
    HudArea box(const HudArea& area) const;

private:
    // The lines broken to `width` in `text`; `titleLines` gets how many the name took.
    std::vector<std::string> wrapped(int width, FONT* text, int* titleLines) const;

    const SoloReferee& game;
    std::vector<std::string> shown;
    int titleLines = 1;
    long composedFor = -1;
    int composedWidth = -1;
    FONT* composedFont = nullptr;
};
