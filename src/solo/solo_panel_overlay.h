#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay_of.h"

struct FONT;
class SoloReferee;

// A solo game's state in the HUD's free area, a line each from its top: the game's name,
// the target, the round (or visit, or attempt), the score and the darts, in the layout's
// font, a line too wide for the strip broken between words. Lines that do not fit the
// area's height are left out from the bottom; what it holds is a rectangle at the area's
// top (box).
struct SoloShown {
    char lines[5][32] = {};
    int count = 0;
};

class SoloPanelOverlay : public HudOverlayOf<SoloShown> {
public:
    static const int MOST_LINES = 5;

    explicit SoloPanelOverlay(const SoloReferee& game);

    HudWant want(int width, FONT* text) const override;
    SoloShown shows(const TurnView& view) const override;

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
    Layout layout(const HudArea& area) const { return layout(area, shows(TurnView())); }
    Layout layout(const HudArea& area, const SoloShown& shows) const;
    // The rectangle the panel covers in `area`: the area's width, as tall as its lines.
    HudArea box(const HudArea& area) const;

protected:
    void drawShown(BITMAP* target, const HudArea& area, const SoloShown& shows) override;

private:
    // The lines broken to `width` in `text`; `titleLines` gets how many the name took.
    static std::vector<std::string> wrapped(const SoloShown& shows, int width, FONT* text,
                                            int* titleLines);
    // The lines of `shows` worded for `area`, unless they already are.
    void word(const SoloShown& shows, int width, FONT* text);

    const SoloReferee& game;
    std::vector<std::string> worded;
    int titleLines = 1;
    SoloShown composedFor;
    bool composed = false;
    int composedWidth = -1;
    FONT* composedFont = nullptr;
};
