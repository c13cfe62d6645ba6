#pragma once

#include "match/hud_overlay.h"

class MatchStats;

// Shows the statistics of the game in play: in the HUD's free area each player's
// three-dart average, darts thrown and last turn's total; after a win, beside the result,
// a summary of both players' match (of all its legs; the game, in the plain game). The texts are
// formatted when the figures change, not every frame.
class StatsOverlay : public HudOverlay {
public:
    static const int LINE_CHARS = 32;
    static const int HUD_LINES = 4;
    static const int SUMMARY_LINES = 9;

    explicit StatsOverlay(const MatchStats& stats);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    // Its lines at the bottom of the area, and the margin above them.
    HudTaken taken(const HudArea& area) const override;
    void drawGameOver(BITMAP* screen, int panelLeft, int panelW, const TurnView& view) override;

    // The HUD lines for the figures as they stand: a header and one line per figure.
    const char* hudLine(int line);
    // The summary's lines, header first.
    const char* summaryLine(int line);
    // The summary's size in pixels with the library font.
    static int summaryWidth();
    static int summaryHeight();

private:
    // Where the HUD lines start in `area`.
    static int hudTop(const HudArea& area);
    // Reformats the HUD lines when a figure they show changed.
    void refresh();

    const MatchStats& stats;
    int shownDarts[2] = {-1, -1};
    int shownPoints[2] = {-1, -1};
    int shownLast[2] = {-1, -1};
    char hud[HUD_LINES][LINE_CHARS] = {};
    char summary[SUMMARY_LINES][LINE_CHARS] = {};
};
