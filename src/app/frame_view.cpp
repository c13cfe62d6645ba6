/*
 * Compares two frame views byte by byte, their scenes apart from their sprites, to find which
 * boxes of the screen differ.
 */
#include "app/frame_view.h"

#include <cstring>

namespace {

bool same(const FrameSprite& a, const FrameSprite& b)
{
    return std::memcmp(&a, &b, sizeof(FrameSprite)) == 0;
}

}  // namespace

FrameView FrameView::none()
{
    FrameView view;
    view.known = false;
    return view;
}

bool FrameView::sameScene(const FrameView& other) const
{
    // Equal line counts let addChangedSprites pair the menu lines by index.
    if (!known || !other.known || overflow || other.overflow || lineCount != other.lineCount)
        return false;
    return std::memcmp(&scene, &other.scene, sizeof(FrameScene)) == 0;
}

void FrameView::addChangedSprites(const FrameView& before, ChangedBoxes& changed) const
{
    auto add = [&](const FrameSprite& now, const FrameSprite& then) {
        if (same(now, then))
            return;
        // The old box uncovers what lay beneath, the new one shows the sprite as it is now.
        changed.add(then.box);
        changed.add(now.box);
    };
    add(pointer, before.pointer);
    for (int i = 0; i < MOST_DARTS; ++i)
        add(darts[i], before.darts[i]);
    for (int i = 0; i < lineCount; ++i)
        add(lines[i], before.lines[i]);
}
