#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay.h"

class PracticeSession;

// Shows a practice session: the target outlined on the board and, in miniature, on the pad;
// in the HUD's free area the target, the darts thrown and either how many more darts the aim
// map needs or where to aim, what that is worth a visit and how wide the player throws. Once there
// is a map it covers the board during the pause after each turn, or whenever showMap(true) asks for
// it.
class PracticeOverlay : public HudOverlay {
public:
    // The board is the square of `boardSize` at the top left of the target bitmap; the pad is
    // its miniature at (padX, padY) with side padSize.
    PracticeOverlay(const PracticeSession& session, int boardSize, int padX, int padY, int padSize);

    // Every line, or in its short form the target, the darts and where to aim.
    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;
    void drawOverBoard(BITMAP* target, const TurnView& view) override;

    void showMap(bool shown) { mapAsked = shown; }
    // Changes with a new map, whose lines may want another height.
    long revision() const override;
    // True when this view puts the aim map over the board.
    bool mapShown(const TurnView& view) const;

    // The outline's colour: cyan, found nowhere on the painted board.
    static int outlineColour();

private:
    static const int MOST_POINTS = 80;
    struct Point {
        float x, y;
    };
    // One closed line of the outline, in board pixels.
    struct Loop {
        Point points[MOST_POINTS];
        int count = 0;
    };

    void addCircle(Loop& loop, float radius);
    void drawOutline(BITMAP* target, float scale, int left, int top, int thickness) const;

    const PracticeSession& session;
    int boardSize = 0;
    int padX = 0;
    int padY = 0;
    int padSize = 0;
    float centre = 0.0f;  // the board's centre, both coordinates, in board pixels
    Loop loops[2];
    int loopCount = 0;
    float aimPixelX = 0.0f;
    float aimPixelY = 0.0f;
    bool mapAsked = false;
    struct Line {
        std::string text;
        int colour = 0;
    };
    // Words the HUD's lines for the session as it stands, at `width` in `text`, when any
    // of that changed since.
    void compose(int width, FONT* text);
    std::vector<Line> lines;
    int shortCount = 0;  // the short form's lines, from the first
    long composedFor = -2;
    int composedWidth = -1;
    int composedDarts = -1;
    FONT* composedFont = nullptr;
};
