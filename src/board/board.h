#pragma once

#include <memory>

#include "engine/dartboard.h"
#include "loading/owned.h"
#include "result/result.h"
#include "rules/scoring.h"
#include "scene/object.h"

// The dartboard: a painted square bitmap that scores landing points and keeps their marks.
class Board : public Object, public Dartboard {
public:
    // The game's board, which fails when a bitmap it cannot do without could not be made.
    static Result<std::unique_ptr<Board>> make(int size, const int rims[6]);
    // The ring radii in whole percent of the board radius, bull first. Without its bitmaps
    // (see make) it draws, scores and marks nothing.
    Board(int size, const int rims[6]);
    // With the standard rims, those of a "darts.ini" without a [BOARD] section.
    explicit Board(int size);

    void draw(BITMAP* target) override;

    // Scores a landing point given in board pixels (any int, also off the board),
    // plays the hit's sounds and stamps a mark. Returns the points, multiplier included.
    int hit(int x, int y, int& multiplier);
    // The same, handing back the whole landing.
    Landing hit(int x, int y) override;
    // Half the board's width; 0 without a board bitmap.
    int radius() const override;
    void drawMark(int x, int y);
    // Paints the board afresh, which also removes every mark.
    void repaint();
    // Grows with every change to the painted board (a mark, a repaint), so a frame can
    // tell the board is as it last showed it without looking at its pixels.
    int revision() const { return changes; }

    static void polarPoint(float degrees, float centre, int percent, float& outX, float& outY);

    BitmapPtr bitmap;  // the painted board with its marks
    BitmapPtr image;   // "board.tga", painted stretched instead of the drawn board
    BitmapPtr mark;
    int rims[6] = {0, 0, 0, 0, 0, 0};

private:
    // Paints the board from the picture or the rims, which is what repaint restores.
    void paint();

    int changes = 0;
};
