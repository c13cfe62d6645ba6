#pragma once

struct BITMAP;

// A rectangle of the screen that a present copied: [x, x + w) x [y, y + h).
struct PresentBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Copies a composed frame to the screen, but only the parts that differ from what the
// screen holds: the screen then holds exactly the whole frame, at the cost of what changed.
// A still scene costs one comparison and no copy at all. The screen's own memory is what
// the frame is compared with, so no copy of a whole frame is kept beside it; a screen in
// video memory, slow to read, gets the whole of every frame the caller presents.
class FramePresenter {
public:
    static constexpr int MOST_BOXES = 16;

    // Copies what changed (the whole frame the first time, after invalidate, when the
    // target cannot be compared with the frame, or when most of it changed) from `frame` to
    // `target`; returns the number of boxes copied.
    int present(BITMAP* frame, BITMAP* target);
    // Copies only the given boxes, for a caller that knows nothing else changed since the
    // last present; the whole frame instead when the last present is not known. Returns
    // the number of boxes copied.
    int presentBoxes(BITMAP* frame, BITMAP* target, const PresentBox* boxes, int n);
    // Something else drew on the screen: the next present copies the whole frame.
    void invalidate() { whole = true; }

    const PresentBox* boxes() const { return found; }

private:
    // Fills `found` with the bands of rows where `target` differs from `frame`; false when
    // they make up most of the frame.
    bool findChanges(BITMAP* frame, BITMAP* target);
    int presentWhole(BITMAP* frame, BITMAP* target);

    PresentBox found[MOST_BOXES];
    int count = 0;
    // The first frame goes to the screen without a comparison: the screen holds nothing yet.
    bool whole = true;
};
