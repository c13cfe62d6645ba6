#pragma once

#include "match/hud_overlay.h"

class MatchStats;

// Shows the statistics of the game in play: in the HUD's free area each player's
// three-dart average, darts and last turn's total in the leg; after a win, beside the
// result, a summary of both players' match (of all its legs; the game, in the plain game):
// its figures, the darts at a double with the hits, the doubles thrown at most with each
// one's hits, and the three-dart average over the whole session. The HUD's texts are
// formatted when the figures change, not every frame.
class StatsOverlay : public HudOverlay {
public:
    static const int LINE_CHARS = 32;
    static const int HUD_LINES = 4;
    // The figures' lines, then "at dbl", up to MOST_DOUBLES doubles and "session".
    static const int FIGURE_LINES = 10;
    static const int MOST_DOUBLES = 4;
    static const int MOST_SUMMARY_LINES = FIGURE_LINES + MOST_DOUBLES + 1;

    explicit StatsOverlay(const MatchStats& stats);

    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    void drawGameOver(BITMAP* screen, int panelLeft, int panelW, const TurnView& view) override;

    // The HUD lines for the figures as they stand: a header and one line per figure.
    const char* hudLine(int line);
    // The summary's lines, header first, as the figures stand.
    int summaryLines() const;
    const char* summaryLine(int line);
    // The summary's size in pixels with the library font.
    static int summaryWidth();
    int summaryHeight() const;

private:
    // Reformats the HUD lines when a figure they show changed.
    void refresh();
    // The doubles either player threw at in the match, most darts first (the higher
    // double among equals), at most MOST_DOUBLES; returns how many.
    int doublesShown(int (&doubles)[MOST_DOUBLES]) const;

    const MatchStats& stats;
    int shownDarts[2] = {-1, -1};
    int shownPoints[2] = {-1, -1};
    int shownLast[2] = {-1, -1};
    char hud[HUD_LINES][LINE_CHARS] = {};
    char summary[MOST_SUMMARY_LINES][LINE_CHARS] = {};
};
