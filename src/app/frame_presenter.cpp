#include "app/frame_presenter.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "platform/screen_output.h"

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

// Only a target of the frame's size and depth holds pixels that compare byte for byte, and
// only one in ordinary memory is read back at the cost of a memory bitmap.
bool comparable(BITMAP* frame, BITMAP* target)
{
    return target->w == frame->w && target->h == frame->h &&
           bitmap_color_depth(target) == bitmap_color_depth(frame) &&
           (is_memory_bitmap(target) || (target == screen && screenReadsLikeMemory()));
}

}  // namespace

bool FramePresenter::findChanges(BITMAP* frame, BITMAP* target)
{
    const int bpp = bytesPerPixel(frame);
    const size_t rowBytes = static_cast<size_t>(frame->w) * bpp;
    count = 0;
    bool inBand = false;
    for (int y = 0; y < frame->h; ++y) {
        const unsigned char* now = frame->line[y];
        // Reading a row of the screen goes through the library, which knows where it lies
        // and gives its address as an integer.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const auto* before = reinterpret_cast<const unsigned char*>(bmp_read_line(target, y));
        if (std::memcmp(now, before, rowBytes) == 0) {
            inBand = false;
            continue;
        }
        size_t first = 0;
        while (now[first] == before[first])
            ++first;
        size_t end = rowBytes;
        while (now[end - 1] == before[end - 1])
            --end;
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
    bmp_unwrite_line(target);
    long changedArea = 0;
    for (int i = 0; i < count; ++i)
        changedArea += static_cast<long>(found[i].w) * found[i].h;
    return changedArea * 2 <= static_cast<long>(frame->w) * frame->h;
}

int FramePresenter::presentWhole(BITMAP* frame, BITMAP* target)
{
    found[0] = PresentBox{0, 0, frame->w, frame->h};
    count = 1;
    blit(frame, target, 0, 0, 0, 0, frame->w, frame->h);
    whole = false;
    return count;
}

int FramePresenter::present(BITMAP* frame, BITMAP* target)
{
    if (whole || !comparable(frame, target) || !findChanges(frame, target))
        return presentWhole(frame, target);
    for (int i = 0; i < count; ++i) {
        const PresentBox& box = found[i];
        blit(frame, target, box.x, box.y, box.x, box.y, box.w, box.h);
    }
    return count;
}

int FramePresenter::presentBoxes(BITMAP* frame, BITMAP* target, const PresentBox* boxes, int n)
{
    if (whole)
        return present(frame, target);
    count = 0;
    for (int i = 0; i < n && count < MOST_BOXES; ++i) {
        found[count++] = boxes[i];
        blit(frame, target, boxes[i].x, boxes[i].y, boxes[i].x, boxes[i].y, boxes[i].w,
             boxes[i].h);
    }
    return count;
}
