#pragma once

#include "engine/turn_view.h"
#include "match/hud_shown.h"

struct BITMAP;
struct FONT;

// A rectangle of the window given to one overlay, and the font its text is drawn in: the
// game's small font, or the library's when "font.dat" is missing.
struct HudArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    FONT* text = nullptr;
};

// Where in the HUD's free area a panel goes: stacked from the top in the order of its
// rank, or given whatever the stacked panels leave.
enum class HudPlace { Stacked, Fill };

// The heights a panel wants for its lines at a width: all of them (`full`), and the least
// it can show without losing what it is for (`least`, its short form). A panel given a
// height between the two draws its short form; given less than `least` it is left out.
// Lower ranks go higher up; the layout shortens the highest ranks first.
struct HudWant {
    int full = 0;
    int least = 0;
    int rank = 0;
    HudPlace place = HudPlace::Stacked;
};

// The panels an overlay shows beside the result after a win: one `whole`, or when that
// fits nowhere, the same in two `parts` (its top and its bottom), each placed by itself.
struct HudResultWant {
    int w = 0;
    int h = 0;
    int partW[2] = {0, 0};
    int partH[2] = {0, 0};
    bool any() const { return w > 0 && h > 0; }
};

// The ranks of the game's own panels, top to bottom.
namespace HudRank {
const int WHO = 0;      // who plays: the computer's label, the online names
const int GAME = 10;    // the game's own panel: a practice session, the marks table
const int HINT = 20;    // what to throw
const int SCORE = 30;   // the match's legs and sets
const int STATS = 40;   // the figures of the game
const int NOTICE = 50;  // the history's trouble
}  // namespace HudRank

// Something an option draws over the described frame. Each frame it first says what it
// shows (shown), then draws that value and nothing else: the game compares the values with
// the last frame's to know what to draw again. Drawing never changes state.
// An overlay is made as a HudOverlayOf its own value's type (hud_overlay_of.h).
class HudOverlay {
public:
    virtual ~HudOverlay() = default;
    // What it wants of the HUD's free area at `width`, its text in `text`; nothing unless
    // the overlay says so. The most it can ever show, not what it shows now, so that
    // the panels keep their places all game; it changes only with shown()'s wantKey().
    virtual HudWant want(int width, FONT* text) const
    {
        (void)width, (void)text;
        return {};
    }
    // What it shows in the frame of `view`.
    virtual HudShown shown(const TurnView& view) const = 0;
    // Into the back buffer, after the score display and before the holder, within `area`,
    // which is the overlay's own: the layout gave it at least want().least of height.
    virtual void drawHud(BITMAP* target, const HudArea& area, const HudShown& shown) = 0;
    // Over the board and pad, right after they are drawn (for example a practice target).
    virtual void drawOverBoard(BITMAP* target, const HudShown& shown) { (void)target, (void)shown; }
    // The same, for what it shows in `view`.
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
    {
        drawHud(target, area, shown(view));
    }
    void drawOverBoard(BITMAP* target, const TurnView& view) { drawOverBoard(target, shown(view)); }
    // What it shows beside the result after a win, its text in `text`.
    virtual HudResultWant resultWant(FONT* text) const
    {
        (void)text;
        return {};
    }
    // Straight onto the screen after the result, into the places the layout gave:
    // `parts` 1 for the whole in places[0], 2 for the two parts. Drawn once, past the
    // comparison of frames: the next frame is shown whole.
    virtual void drawGameOver(BITMAP* screen, const HudArea* places, int parts,
                              const TurnView& view)
    {
        (void)screen, (void)places, (void)parts, (void)view;
    }
};
