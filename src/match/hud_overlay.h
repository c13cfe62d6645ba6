#pragma once

#include "match/turn_view.h"

struct BITMAP;

// The HUD's free area: the part of the strip right of the board between the score display
// and the aiming pad, where options may show what they add.
struct HudArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The rows of the free area an overlay's lines hold at its top and at its bottom: the
// overlays drawn after it are given the rest, so two options never write over each other
// (the computer's label above a checkout hint, the statistics below the history's notice).
struct HudTaken {
    int top = 0;
    int bottom = 0;
};

// Something an option draws over the described frame. Drawing never changes state.
class HudOverlay {
public:
    virtual ~HudOverlay() = default;
    // Into the back buffer, after the score display and before the holder.
    virtual void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) = 0;
    // What the last drawHud into `area` held; nothing unless the overlay says so.
    virtual HudTaken taken(const HudArea& area) const
    {
        (void)area;
        return {};
    }
    // Over the board and pad, right after they are drawn (for example a practice target).
    virtual void drawOverBoard(BITMAP* target, const TurnView& view) { (void)target, (void)view; }
    // A frame is drawn again only when something it shows changed. Every field of the
    // TurnView counts but the two tick counters (throwTicks, and pauseTicks beyond whether
    // a pause runs), and the match's events all change it; an overlay that shows anything
    // else (a map toggled by a key, a counter) returns a number here that changes with it.
    virtual long revision() const { return 0; }
    // Straight onto the screen after the game-over texts, beside their panel, which spans
    // [panelLeft, panelLeft + panelW) across.
    virtual void drawGameOver(BITMAP* screen, int panelLeft, int panelW, const TurnView& view)
    {
        (void)screen, (void)panelLeft, (void)panelW, (void)view;
    }
};
