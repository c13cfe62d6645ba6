#pragma once

#include <memory>

#include "engine/pad_area.h"
#include "engine/pointer_input.h"
#include "loading/owned.h"
#include "result/result.h"
#include "scene/object.h"

// The aiming pad: a miniature of the board through which every throw is aimed.
// Its queries take the pointer of the tick, from whichever source gives it.
class Pad : public Object {
public:
    // The game's pad, which fails when its picture could not be made.
    static Result<std::unique_ptr<Pad>> make(int x, int y, int size);
    // Without its picture (see make) it draws nothing.
    Pad(int x, int y, int size);

    void draw(BITMAP* target) override;

    // Where the pad is now, on a board as tall as the screen: what the turn flow aims by.
    PadArea area() const;
    // Maps the pointer to board coordinates; true when the buttons are up over the pad.
    bool aim(const PointerInput& pointer, int& boardX, int& boardY) const;
    // True at or right of the pad's left edge and at or below the row under the pad.
    bool inHolderArea(const PointerInput& pointer) const;

    BitmapPtr image;
    int size = 0;
    BitmapPtr scaled;  // image stretched to size x size once, so frames only blit
};
