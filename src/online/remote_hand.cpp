#include "online/remote_hand.h"

#include <algorithm>

#include "engine/pad_mapping.h"

RemoteHand::RemoteHand(const HandLayout& layout) : layout(layout)
{
    seen.x = layout.padX + layout.padSize / 2;
    seen.y = layout.padY + layout.padSize / 2;
}

bool RemoteHand::push(double x, double y)
{
    if (count == MOST_PENDING)
        return false;
    queue[(head + count) % MOST_PENDING] = Release{x, y};
    ++count;
    return true;
}

void RemoteHand::show(int x, int y, int buttons)
{
    seen = PointerInput{x, y, buttons};
}

PointerInput RemoteHand::pointer(const TurnView& view)
{
    const PointerInput idle{seen.x, seen.y, 0};
    if (count == 0)
        return idle;
    if (view.playPhase == Phase::Waiting) {
        // Button down on the next dart in the holder: it is in hand from this tick.
        const int index = std::min(std::max(view.dartsLeft - 1, 0), 2);
        return PointerInput{layout.restX[index], layout.restY[index], 1};
    }
    if (view.playPhase != Phase::DartInHand)
        return idle;
    const Release release = queue[head];
    head = (head + 1) % MOST_PENDING;
    --count;
    // As the computer's hand lets go: the pad counts a release up to its right and bottom
    // edges, and anywhere left of or above it.
    const int radius = layout.boardSize >> 1;
    const int size = layout.padSize;
    if (size <= 0 || layout.boardSize <= 0)
        return PointerInput{layout.padX, layout.padY, 0};  // a pad of no size: a miss
    const int x = layout.padX + nearestPadOffset(radius + release.x * radius, layout.boardSize,
                                                 size, -2 * size, size);
    const int y = layout.padY + nearestPadOffset(radius + release.y * radius, layout.boardSize,
                                                 size, -2 * size, size);
    return PointerInput{x, y, 0};
}
