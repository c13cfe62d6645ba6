#pragma once

#include "match/hud_overlay.h"

class MatchScore;

// The match's score in the HUD's free area: the sets when sets are played, and the legs,
// on one line ("Sets 1-0  Legs 2-1", or "S 1-0  L 2-1" in a narrow strip) where the
// layout is short of room. The lines are
// formatted when the score changes, not every frame.
class MatchScoreOverlay : public HudOverlay {
public:
    static const int LINE_CHARS = 24;

    explicit MatchScoreOverlay(const MatchScore& score);

    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    // Changes with the score, which no field of the TurnView carries.
    long revision() const override;

    // The lines as they stand: "Sets 1 - 0" (only when sets are played), "Legs 2 - 1";
    // null past the last.
    const char* line(int index);
    // Both on one line, for the short form.
    const char* oneLine();

private:
    void refresh();

    const MatchScore& score;
    long shown = -1;
    int lineCount = 0;
    char lines[2][LINE_CHARS] = {};
    char together[2 * LINE_CHARS] = {};
    char shortest[2 * LINE_CHARS] = {};
};
