#include "app/changed_boxes.h"

#include <algorithm>

namespace {

bool overlap(const PresentBox& a, const PresentBox& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PresentBox unite(const PresentBox& a, const PresentBox& b)
{
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return PresentBox{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void ChangedBoxes::add(PresentBox box)
{
    const int x0 = std::max(box.x, 0);
    const int y0 = std::max(box.y, 0);
    const int x1 = std::min(box.x + box.w, frameW);
    const int y1 = std::min(box.y + box.h, frameH);
    if (x0 >= x1 || y0 >= y1)
        return;
    box = PresentBox{x0, y0, x1 - x0, y1 - y0};

    // A merged box can reach others it did not touch before, so merging goes on until
    // the box overlaps none of the rest.
    for (int i = 0; i < n;) {
        if (overlap(list[i], box)) {
            box = unite(list[i], box);
            list[i] = list[--n];
            i = 0;
        } else {
            ++i;
        }
    }
    if (n == MOST_BOXES) {
        list[n - 1] = unite(list[n - 1], box);
        // The grown box may now overlap others.
        const PresentBox grown = list[--n];
        add(grown);
        return;
    }
    list[n++] = box;
}

long ChangedBoxes::area() const
{
    long sum = 0;
    for (int i = 0; i < n; ++i)
        sum += static_cast<long>(list[i].w) * list[i].h;
    return sum;
}
