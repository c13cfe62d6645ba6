#pragma once

#include <optional>

#include "loading/owned.h"
#include "scene/object.h"
#include "settings/settings.h"

// The graphical score display, composed cell by cell from two pictures of one layout
// and a strip of ten digit glyphs. Drawn only through drawState, never through draw.
class ScoreBoard : public Object {
public:
    // The game type and double rules are shown from a copy of `shown`, until show gives
    // others.
    ScoreBoard(int x, int y, const Settings& shown);
    void show(const Settings& next) { shown = next; }
    const Settings& shownSettings() const { return shown; }

    // True when all three pictures loaded; drawState needs them.
    bool complete() const;
    void drawState(BITMAP* target, int player, int score1, int score2, int points, int turnTotal);
    // Rows 0 and 1 alone, the players' cells and the number row with its four numbers: for
    // a game other than X01, where the starting scores and the double rules below them
    // would mean nothing. drawGameName then puts the game's name in a band of one row
    // under them.
    void drawScores(BITMAP* target, int player, int score1, int score2, int points, int turnTotal);
    void drawGameName(BITMAP* target, const char* name, FONT* text);
    // How far down the display reaches: its four rows, or the three of drawScores and
    // drawGameName.
    int shownHeight(bool allRows) const;
    // Three glyphs: 0 to 999 with leading zeros ("007"), larger as 999; below zero a minus
    // and two digits ("-05", a Bob's 27 score), below -99 as -99. NO_NUMBER draws nothing,
    // for a window that has no number to show (player 2's in a game played alone).
    void drawNumber(BITMAP* target, int n, int x, int y);
    static const int NO_NUMBER;

    BitmapPtr normalImage;
    BitmapPtr highlightImage;
    BitmapPtr digitImage;

private:
    Settings shown;
    // The strip's commonest colour other than the mask: its glyphs' ink, which the minus,
    // having no glyph of its own, is drawn in. None when the strip has no such pixel.
    std::optional<int> ink;
};
