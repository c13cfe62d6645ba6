#pragma once

#include <array>
#include <string>

#include "match/hud_overlay_of.h"

class MatchStats;

// Shows the statistics of the game in play: in the HUD's free area each player's
// three-dart average, darts and last turn's total in the leg (in its short form, or where
// the columns do not fit, each player's name and average on a line); after a win, beside
// the result, a summary of both players' match (of all its legs; the game, in the plain game):
// its figures, the darts at a double with the hits, the doubles thrown at most with each
// one's hits, and the three-dart average over the whole session. The columns are headed
// with the players' names, cut to fit. The HUD's texts are formatted when the figures
// change, not every frame.
// The figures the HUD shows of each player's game, and whose throw it is.
struct StatsShown {
    int darts[2] = {0, 0};
    int points[2] = {0, 0};
    int last[2] = {0, 0};
    int columns = 2;
    int thrower = 0;
};

class StatsOverlay : public HudOverlayOf<StatsShown> {
public:
    static const int LINE_CHARS = 32;
    static const int HUD_LINES = 4;
    // The figures' lines, then "at dbl", up to MOST_DOUBLES doubles and "session".
    static const int FIGURE_LINES = 10;
    static const int MOST_DOUBLES = 4;
    static const int MOST_SUMMARY_LINES = FIGURE_LINES + MOST_DOUBLES + 1;

    // `names` head the two columns.
    explicit StatsOverlay(const MatchStats& stats, std::array<std::string, 2> names = {"P1", "P2"});

    HudWant want(int width, FONT* text) const override;
    StatsShown shows(const TurnView& view) const override;
    HudResultWant resultWant(FONT* text) const override;
    void drawGameOver(BITMAP* screen, const HudArea* places, int parts,
                      const TurnView& view) override;

    // The HUD lines for the figures as they stand: a header and one line per figure, in
    // columns of characters.
    const char* hudLine(int line);
    // The summary's lines, header first, as the figures stand.
    int summaryLines() const;
    const char* summaryLine(int line);
    // A line's label (cell 0) and each player's figure (cells 1 and 2), as drawn.
    const char* hudCell(int line, int cell);
    const char* summaryCell(int line, int cell);

protected:
    void drawShown(BITMAP* target, const HudArea& area, const StatsShown& shows) override;
    long wantKey(const StatsShown& shows) const override { return shows.columns; }

private:
    // The columns' widths in `text`: the labels', each figure's.
    struct Columns {
        int label = 0;
        int figure = 0;
        int width() const;
    };
    static Columns hudColumns(FONT* text);
    static Columns summaryColumns(FONT* text);
    int playerColumns() const;
    // Draws rows [from, to) of a table in columns from the top left of `at`, in its font,
    // names fitted to the columns.
    void drawTable(BITMAP* target, const HudArea& at, const Columns& columns, int from, int to,
                   bool summary);
    // The summary's cells of a line of figures (the names' line, 3-dart to at dbl).
    void figureCells(int line);
    // Reformats the HUD lines when a figure they show changed.
    void refresh(const StatsShown& now);
    // Its HUD's cell as last refreshed.
    const char* keptCell(int line, int cell) const;
    // The doubles either player threw at in the match, most darts first (the higher
    // double among equals), at most MOST_DOUBLES; returns how many.
    int doublesShown(int (&doubles)[MOST_DOUBLES]) const;

    const MatchStats& stats;
    std::array<std::string, 2> names;
    StatsShown formatted{{-1, -1}, {-1, -1}, {-1, -1}, -1, -1};
    char hud[HUD_LINES][LINE_CHARS] = {};
    char hudCells[HUD_LINES][3][LINE_CHARS] = {};
    char summary[MOST_SUMMARY_LINES][LINE_CHARS] = {};
    char summaryCells[3][LINE_CHARS] = {};
};
