#pragma once

#include "app/frame_presenter.h"

// The parts of a frame that must be drawn again: boxes kept inside the frame, a box that
// overlaps another merged into it, so no pixel is drawn twice in one frame.
class ChangedBoxes {
public:
    static constexpr int MOST_BOXES = FramePresenter::MOST_BOXES;

    ChangedBoxes(int frameW, int frameH) : frameW(frameW), frameH(frameH) {}

    // Adds a box; nothing when it lies outside the frame or is empty. Past MOST_BOXES
    // separate boxes, the last one grows to take in the rest.
    void add(PresentBox box);

    int count() const { return n; }
    const PresentBox* boxes() const { return list; }
    // Pixels in all boxes together.
    long area() const;

private:
    int frameW;
    int frameH;
    PresentBox list[MOST_BOXES];
    int n = 0;
};
