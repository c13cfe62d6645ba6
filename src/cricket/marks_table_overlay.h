#pragma once

#include "match/hud_overlay_of.h"
#include "rules/cricket.h"

struct FONT;
class Cricket;

// The Cricket marks table in the HUD's free area: the numbers 20 down to 15 and the bull
// across the top, a row of marks for each player under them (a stroke for one, a cross
// for two, a circled cross once closed) and the points on a line below. A number
// both players have closed is greyed; the thrower's name is yellow, or where the strip is
// too narrow for names beside the columns, a yellow bar marks the thrower's row.
struct MarksShown {
    int marks[2][CRICKET_NUMBERS] = {};
    int closed[2][CRICKET_NUMBERS] = {};
    int points[2] = {0, 0};
    int thrower = 0;
};

class MarksTableOverlay : public HudOverlayOf<MarksShown> {
public:
    // `topLines` and `bottomLines`: lines of the label font left free above and below.
    explicit MarksTableOverlay(const Cricket& game, int topLines = 0, int bottomLines = 0);

    // It fills what the stacked panels leave.
    HudWant want(int width, FONT* text) const override;
    MarksShown shows(const TurnView& view) const override;

    // Where the table goes in `area`, in pixels, given the fonts' sizes.
    struct Layout {
        int left = 0;
        int top = 0;
        int rowH = 0;     // the header's row and each player's
        int labelW = 0;   // "P1", "P2"
        int columnW = 0;  // each of the six numbers
        int bullW = 0;    // the bull's
        bool fits() const { return rowH > 0 && columnW > 0; }
        int width() const { return labelW + 6 * columnW + bullW; }
    };
    Layout layout(const HudArea& area, FONT* text, FONT* label) const;

protected:
    void drawShown(BITMAP* target, const HudArea& area, const MarksShown& shows) override;
    long wantKey(const MarksShown& shows) const override
    {
        (void)shows;
        return 0;
    }

private:
    const Cricket& game;
    int topLines;
    int bottomLines;
};
