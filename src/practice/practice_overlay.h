#pragma once

#include <string>
#include <vector>

#include "match/hud_overlay_of.h"

class PracticeSession;

// Shows a practice session: the target outlined on the board and, in miniature, on the pad;
// in the HUD's free area the target, the darts thrown and either how many more darts the aim
// map needs or where to aim, what that is worth a visit and how wide the player throws. Once there
// is a map it covers the board during the pause after each turn, or whenever showMap(true) asks for
// it.
// What a practice session's frame shows: the aim map (by the darts it was made of) or none,
// and the HUD's texts before they are wrapped, the cyan ones marked.
struct PracticeShown {
    static const int MOST_TEXTS = 6;
    static const int TEXT_CHARS = 48;

    long long mapRevision = -1;  // -1 while no map covers the board
    int darts = 0;
    int texts = 0;
    int shortTexts = 0;  // the short form's texts, from the first
    int pad = 0;
    int cyan[MOST_TEXTS] = {};
    char text[MOST_TEXTS][TEXT_CHARS] = {};
};

class PracticeOverlay : public HudOverlayOf<PracticeShown> {
public:
    // The board is the square of `boardSize` at the top left of the target bitmap; the pad is
    // its miniature at (padX, padY) with side padSize.
    PracticeOverlay(const PracticeSession& session, int boardSize, int padX, int padY, int padSize);

    // Every line, or in its short form the target, the darts and where to aim.
    HudWant want(int width, FONT* text) const override;
    PracticeShown shows(const TurnView& view) const override;

    void showMap(bool shown) { mapAsked = shown; }
    // True when this view puts the aim map over the board.
    bool mapShown(const TurnView& view) const;

    // The outline's colour: cyan, found nowhere on the painted board.
    static int outlineColour();

protected:
    void drawShown(BITMAP* target, const HudArea& area, const PracticeShown& shows) override;
    void drawShownOverBoard(BITMAP* target, const PracticeShown& shows) override;
    // A new map's lines may want another height; the darts thrown and the map's coming and
    // going over the board do not change it.
    long wantKey(const PracticeShown& shows) const override;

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
        bool cyan = false;
    };
    // Words the HUD's lines of `shows` at `width` in `text`, when any of that changed since.
    void compose(const PracticeShown& shows, int width, FONT* text);
    std::vector<Line> lines;
    int shortCount = 0;  // the short form's lines, from the first
    PracticeShown composedFor;
    bool composed = false;
    int composedWidth = -1;
    FONT* composedFont = nullptr;
};
