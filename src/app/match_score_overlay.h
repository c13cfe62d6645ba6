#pragma once

#include "match/hud_overlay.h"

class MatchScore;

// The match's score in the HUD's free area, in the middle of its height (a checkout hint
// takes the top and the statistics the bottom): the sets when sets are played, and the
// legs. The lines are formatted when the score changes, not every frame.
class MatchScoreOverlay : public HudOverlay {
public:
    static const int LINE_CHARS = 24;

    // `atBottom`: at the foot of the area instead, where Cricket's marks table leaves room.
    explicit MatchScoreOverlay(const MatchScore& score, bool atBottom = false);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    // Changes with the score, which no field of the TurnView carries.
    long revision() const override;

    // The lines as they stand: "Sets 1 - 0" (only when sets are played), "Legs 2 - 1";
    // null past the last.
    const char* line(int index);

private:
    void refresh();

    const MatchScore& score;
    bool atBottom;
    long shown = -1;
    int lineCount = 0;
    char lines[2][LINE_CHARS] = {};
};
