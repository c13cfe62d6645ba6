#pragma once

#include "app/changed_boxes.h"
#include "app/frame_presenter.h"

// What a frame shows, cheap to take and to compare: the values the whole picture depends
// on (the scene), and the small things drawn over it that move on their own (the
// sprites: the pointer, the darts, the menu lines), each with the box it covers. Two
// keys with the same scene and the same sprites stand for the same frame.
class FrameKey {
public:
    static constexpr int MOST_SCENE_VALUES = 64;
    static constexpr int MOST_SPRITES = 16;

    // A key that matches none: the frame it stood for is no longer on the screen.
    void forget() { known = false; }
    bool valid() const { return known; }

    // Starts a fresh key; values and sprites are then added in the same order each frame.
    void start();
    void addScene(long value);
    // A sprite that covers `box` (empty when not drawn) and looks as `look` says (its spin,
    // its font, its text); whatever it draws lies inside the box.
    void addSprite(const PresentBox& box, long look);

    // False when anything but the sprites differs, or either key is not valid, or the keys
    // had more values than they hold.
    bool sameScene(const FrameKey& other) const;
    // Adds to `changed` the old and the new box of every sprite that moved or changed.
    // Only for keys with the same scene.
    void addChangedSprites(const FrameKey& before, ChangedBoxes& changed) const;

private:
    struct Sprite {
        PresentBox box;
        long look = 0;
    };

    bool known = false;
    bool overflow = false;
    long scene[MOST_SCENE_VALUES] = {};
    int sceneCount = 0;
    Sprite sprites[MOST_SPRITES];
    int spriteCount = 0;
};
