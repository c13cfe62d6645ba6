/*
 * Copies the changed parts of a frame to the target and keeps the shown picture in last for the
 * next comparison. present finds the changes itself, while presentBoxes takes them from the caller
 * and falls back to present when it cannot rely on last. The flag whole forces a full copy, and
 * behind means last does not yet hold the picture on the screen.
 */
#include "app/frame_presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/large_pages.h"

namespace {

int bytesPerPixel(const BITMAP* bitmap)
{
    // Rounds up, so a 15-bit pixel counts as 2 bytes.
    return (bitmap_color_depth(const_cast<BITMAP*>(bitmap)) + 7) / 8;
}

// Grows `box` to take in the columns [x0, x1) of row y.
void widen(PresentBox& box, int x0, int x1, int y)
{
    const int left = std::min(box.x, x0);
    // Must be worked out before box.x changes, because the old right edge depends on it.
    const int right = std::max(box.x + box.w, x1);
    box.x = left;
    box.w = right - left;
    // Counts from the box's top row, so a band merged after a gap also takes in the unchanged rows
    // between.
    box.h = y + 1 - box.y;
}

}  // namespace

bool FramePresenter::prepare(const BITMAP* frame)
{
    last.reset(
        create_bitmap_ex(bitmap_color_depth(const_cast<BITMAP*>(frame)), frame->w, frame->h));
    adviseLargePages(last.get());
    // A new bitmap's pixels are undefined, so the first present must not compare against them.
    whole = true;
    neverFilled = true;
    behind = false;
    return last != nullptr;
}

bool FramePresenter::findChanges(BITMAP* frame)
{
    const int bpp = bytesPerPixel(frame);
    const size_t rowBytes = static_cast<size_t>(frame->w) * bpp;
    count = 0;
    bool inBand = false;
    for (int y = 0; y < frame->h; ++y) {
        const unsigned char* now = frame->line[y];
        const unsigned char* before = last->line[y];
        if (std::memcmp(now, before, rowBytes) == 0) {
            inBand = false;
            continue;
        }
        size_t first = 0;
        // Needs no bound: memcmp found a difference, so this scan and the one from the end both
        // stop at a differing byte.
        while (now[first] == before[first])
            ++first;
        size_t end = rowBytes;
        while (now[end - 1] == before[end - 1])
            --end;
        // Rounds the start down and the end up to whole pixels. At 4 bytes per pixel, first = 9
        // and end = 14 give x0 = 2 and x1 = 4, which covers pixels 2 and 3.
        const int x0 = static_cast<int>(first) / bpp;
        const int x1 = static_cast<int>(end + bpp - 1) / bpp;

        if (inBand) {
            widen(found[count - 1], x0, x1, y);
            continue;
        }
        // Past the last box the bands merge into it rather than be lost.
        if (count == MOST_BOXES) {
            widen(found[count - 1], x0, x1, y);
        } else {
            found[count++] = PresentBox{x0, y, x1 - x0, 1};
        }
        inBand = true;
    }
    long changedArea = 0;
    for (int i = 0; i < count; ++i)
        changedArea += static_cast<long>(found[i].w) * found[i].h;
    // Accepts boxes of up to half the frame, 153600 pixels at 640 by 480. Beyond that present
    // copies everything in one go.
    return changedArea * 2 <= static_cast<long>(frame->w) * frame->h;
}

void FramePresenter::copyBox(BITMAP* frame, BITMAP* target, const PresentBox& box)
{
    blit(frame, target, box.x, box.y, box.x, box.y, box.w, box.h);
    blit(frame, last.get(), box.x, box.y, box.x, box.y, box.w, box.h);
}

int FramePresenter::present(BITMAP* frame, BITMAP* target)
{
    const bool kept = last && last->w == frame->w && last->h == frame->h;
    if (kept && !whole && !behind && findChanges(frame)) {
        for (int i = 0; i < count; ++i)
            copyBox(frame, target, found[i]);
        return count;
    }
    found[0] = PresentBox{0, 0, frame->w, frame->h};
    count = 1;
    if (kept && !neverFilled) {
        copyBox(frame, target, found[0]);
        behind = false;
    } else {
        blit(frame, target, 0, 0, 0, 0, frame->w, frame->h);
        // The first full present skips the copy into last. With behind set, the next present
        // copies the full frame to both bitmaps.
        behind = kept;
        neverFilled = !kept;
    }
    whole = false;
    return count;
}

int FramePresenter::presentBoxes(BITMAP* frame, BITMAP* target, const PresentBox* boxes, int n)
{
    if (whole || !last || last->w != frame->w || last->h != frame->h)
        return present(frame, target);
    // Outside the boxes the frame is the one on the screen.
    if (behind) {
        // Brings last up to date in one copy, because the boxes alone would leave the rest of it
        // stale.
        blit(frame, last.get(), 0, 0, 0, 0, frame->w, frame->h);
        behind = false;
    }
    count = 0;
    // A ChangedBoxes list has the same limit, so its boxes all fit.
    for (int i = 0; i < n && count < MOST_BOXES; ++i) {
        found[count++] = boxes[i];
        copyBox(frame, target, boxes[i]);
    }
    return count;
}
