#pragma once

#include "loading/owned.h"

// A rectangle of the screen that a present copied: [x, x + w) x [y, y + h).
struct PresentBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Copies a composed frame to the screen, but only the parts that differ from the frame it
// copied before: the screen then holds exactly the whole frame, at the cost of what changed.
// A still scene costs one comparison and no copy at all.
class FramePresenter {
public:
    static constexpr int MOST_BOXES = 16;

    // Makes the copy of the last presented frame, once, at start-up; without it every
    // present copies the whole frame. False when it could not be made.
    bool prepare(const BITMAP* frame);
    // Copies what changed (the whole frame the first time, after invalidate, or when most
    // of it changed) from `frame` to `target`; returns the number of boxes copied.
    int present(BITMAP* frame, BITMAP* target);
    // Copies only the given boxes, for a caller that knows nothing else changed since the
    // last present; the whole frame instead when the last present is not known. Returns
    // the number of boxes copied.
    int presentBoxes(BITMAP* frame, BITMAP* target, const PresentBox* boxes, int n);
    // Something else drew on the screen: the next present copies the whole frame.
    void invalidate() { whole = true; }

    const PresentBox* boxes() const { return found; }

private:
    // Fills `found` with the bands of changed rows; false when they make up most of the frame.
    bool findChanges(BITMAP* frame);
    void copyBox(BITMAP* frame, BITMAP* target, const PresentBox& box);

    BitmapPtr last;
    PresentBox found[MOST_BOXES];
    int count = 0;
    bool whole = true;
    // The first frame goes to the screen alone: filling the fresh copy (the system's first
    // touch of every page of it) would keep the first frame from the player for
    // milliseconds. The copy catches up at the next present.
    bool neverFilled = true;
    bool behind = false;  // `last` lags the screen by the first frame
};
