/*
 * Records a frame's values and sprites in two fixed arrays and compares two records position by
 * position. Call sameScene before addChangedSprites: it establishes that both keys hold equally
 * many sprites, and the latter indexes both with one count.
 */
#include "app/frame_key.h"

namespace {

bool sameBox(const PresentBox& a, const PresentBox& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void FrameKey::start()
{
    known = true;
    overflow = false;
    sceneCount = 0;
    spriteCount = 0;
}

void FrameKey::addScene(long value)
{
    if (sceneCount == MOST_SCENE_VALUES) {
        // A dropped value could hide a change, so the flag makes sameScene fail until the next
        // start.
        overflow = true;
        return;
    }
    scene[sceneCount++] = value;
}

void FrameKey::addSprite(const PresentBox& box, long look)
{
    if (spriteCount == MOST_SPRITES) {
        overflow = true;
        return;
    }
    // Gives all empty boxes one form, so a sprite hidden at two different positions does not count
    // as moved.
    sprites[spriteCount].box = box.w > 0 && box.h > 0 ? box : PresentBox{};
    sprites[spriteCount].look = look;
    ++spriteCount;
}

bool FrameKey::sameScene(const FrameKey& other) const
{
    if (!known || !other.known || overflow || other.overflow)
        return false;
    if (sceneCount != other.sceneCount || spriteCount != other.spriteCount)
        return false;
    for (int i = 0; i < sceneCount; ++i)
        if (scene[i] != other.scene[i])
            return false;
    return true;
}

void FrameKey::addChangedSprites(const FrameKey& before, ChangedBoxes& changed) const
{
    for (int i = 0; i < spriteCount; ++i) {
        const Sprite& now = sprites[i];
        const Sprite& then = before.sprites[i];
        if (sameBox(now.box, then.box) && now.look == then.look)
            continue;
        // The old place must be redrawn without the sprite and the new one with it.
        changed.add(then.box);
        changed.add(now.box);
    }
}
