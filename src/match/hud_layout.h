#pragma once

#include <vector>

#include "match/hud_overlay.h"

// [x0, x1) x [y0, y1) of the window; empty when x0 >= x1 or y0 >= y1.
struct HudBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool overlaps(const HudBox& o) const
    {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool holds(const HudBox& o) const
    {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    static HudBox of(const HudArea& a) { return HudBox{a.x, a.y, a.x + a.w, a.y + a.h}; }
};

// What the frame shows that no panel may cover, in window pixels.
struct HudScene {
    int screenW = 0;
    int screenH = 0;
    HudBox scoreDisplay;  // the score board's pictures, or the text display's lines
    HudBox pad;
    HudBox holder;     // the holder's picture; empty without one
    HudBox restDarts;  // the three darts at rest, as far as their sprite reaches
    HudBox result;     // the result's panel after a win
};

// The one owner of where the additions' panels go: the HUD's free area beside the board
// for what shows during play, the room around the result for what shows after a win. Each
// overlay says what it wants (HudOverlay::want, resultWant); the layout gives each a
// rectangle of its own, shortening the lowest panels when all of them do not fit, and
// leaving out the lowest of all only when even their short forms are too tall. Where the
// area is wide it is read as columns side by side.
class HudLayout {
public:
    // The part of the strip right of the board between the score display and the pad; on a
    // screen wider than 4:3 the pad rises over the score display, and the room is below the
    // pad, right of the holder's picture and above the resting darts.
    static HudArea freeArea(const HudScene& scene);

    // Lays out the panels of `overlays` for `scene`, their text in `text`; `wantKeys` gives
    // each overlay's HudShown::wantKey() (none: all 0).
    void arrange(const HudScene& scene, const std::vector<HudOverlay*>& overlays, FONT* text,
                 const long* wantKeys = nullptr);
    // overlays[i]'s rectangle during play; of no height when it wants none or is left out.
    const HudArea& place(int i) const { return places[i]; }
    // Each overlay's places after a win and how many (0: shown nowhere, 1: whole, 2: parts).
    const HudArea* resultPlaces(int i) const { return results[i].places; }
    int resultParts(int i) const { return results[i].parts; }
    // Overlays that wanted room and were given none (during play or after a win).
    int leftOut() const { return missing; }
    // The font the panels were laid out in.
    FONT* text() const { return chosen; }

    // True when `scene`, `overlays`, `text` and `wantKeys` are what the layout was last
    // arranged for.
    bool current(const HudScene& scene, const std::vector<HudOverlay*>& overlays, FONT* text,
                 const long* wantKeys = nullptr) const;

private:
    struct Result {
        HudArea places[2];
        int parts = 0;
    };
    // Stacks the panels in `area`; the number left out.
    int stack(const HudArea& area, const std::vector<HudOverlay*>& overlays, FONT* text);
    // Finds room around the result for each overlay's panels; the number left out.
    int placeResults(const HudScene& scene, const std::vector<HudOverlay*>& overlays, FONT* text);

    std::vector<HudArea> places;
    std::vector<Result> results;
    int missing = 0;
    FONT* chosen = nullptr;
    HudScene arrangedFor;
    std::vector<HudOverlay*> arrangedOverlays;
    // Each overlay's want key: a panel's wants may change with what it shows.
    std::vector<long> arrangedWantKeys;
    bool arranged = false;
};
