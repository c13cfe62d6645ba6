#pragma once

#include "match/hud_overlay_of.h"

class MatchScore;

// The match's score in the HUD's free area: the sets when sets are played, and the legs,
// on one line ("Sets 1-0  Legs 2-1", or "S 1-0  L 2-1" in a narrow strip) where the
// layout is short of room. The lines are
// formatted when the score changes, not every frame.
struct MatchScoreShown {
    int legs[2] = {0, 0};
    int sets[2] = {0, 0};
    int setsPlayed = 0;
};

class MatchScoreOverlay : public HudOverlayOf<MatchScoreShown> {
public:
    static const int LINE_CHARS = 24;

    explicit MatchScoreOverlay(const MatchScore& score);

    HudWant want(int width, FONT* text) const override;
    // The score, which no field of the TurnView carries.
    MatchScoreShown shows(const TurnView& view) const override;

    // The lines as they stand: "Sets 1 - 0" (only when sets are played), "Legs 2 - 1";
    // null past the last.
    const char* line(int index);
    // Both on one line, for the short form.
    const char* oneLine();

protected:
    void drawShown(BITMAP* target, const HudArea& area, const MatchScoreShown& shows) override;
    long wantKey(const MatchScoreShown& shows) const override { return shows.setsPlayed; }

private:
    void refresh(const MatchScoreShown& now);

    const MatchScore& score;
    MatchScoreShown formattedFor{{-1, -1}, {-1, -1}, -1};
    int lineCount = 0;
    char lines[2][LINE_CHARS] = {};
    char together[2 * LINE_CHARS] = {};
    char shortest[2 * LINE_CHARS] = {};
};
