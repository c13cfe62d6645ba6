#include "scene/pad.h"

#include <allegro.h>

#include <new>

#include "loading/file_guard.h"

namespace {

const int SUBSTITUTE_SIDE = 160;

// The picture at size x size in the current colour depth, made once so that frames
// only need a plain blit. Null when a bitmap cannot be created.
BitmapPtr stretchOnce(BITMAP* image, int size)
{
    BitmapPtr out(create_bitmap(size, size));
    if (!out)
        return nullptr;
    if (bitmap_color_depth(image) == bitmap_color_depth(out.get())) {
        stretch_blit(image, out.get(), 0, 0, image->w, image->h, 0, 0, size, size);
        return out;
    }
    // stretch_blit cannot convert colours: stretch in the picture's own depth, then let
    // blit convert.
    const BitmapPtr sameDepth(create_bitmap_ex(bitmap_color_depth(image), size, size));
    if (!sameDepth)
        return nullptr;
    stretch_blit(image, sameDepth.get(), 0, 0, image->w, image->h, 0, 0, size, size);
    blit(sameDepth.get(), out.get(), 0, 0, 0, 0, size, size);
    return out;
}

}  // namespace

Pad::Pad(int x, int y, int size) : Object(x, y), size(size)
{
    image.reset(loadPicture("pad.tga"));
    if (!image) {
        image.reset(create_bitmap(SUBSTITUTE_SIDE, SUBSTITUTE_SIDE));
        if (image)
            clear_to_color(image.get(), makecol(128, 128, 128));
    }
    if (image && size > 0)
        scaled = stretchOnce(image.get(), size);
}

void Pad::draw(BITMAP* target)
{
    if (scaled)
        blit(scaled.get(), target, 0, 0, static_cast<int>(x), static_cast<int>(y), size, size);
}

PadArea Pad::area() const
{
    return PadArea{static_cast<int>(x), static_cast<int>(y), size, SCREEN_H};
}

bool Pad::aim(const PointerInput& pointer, int& boardX, int& boardY) const
{
    return area().aim(pointer, boardX, boardY);
}

bool Pad::inHolderArea(const PointerInput& pointer) const
{
    return area().inHolderArea(pointer);
}

Result<std::unique_ptr<Pad>> Pad::make(int x, int y, int size)
{
    const Failure noMemory{"not enough memory to paint the aiming pad"};
    try {
        auto pad = std::make_unique<Pad>(x, y, size);
        // A pad of no size has nothing to show, so only its picture matters then.
        if (!pad->image || (!pad->scaled && size > 0))
            return noMemory;
        return pad;
    } catch (const std::bad_alloc&) {
        return noMemory;
    }
}
