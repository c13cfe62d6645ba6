#include "engine/pad_area.h"

#include "engine/pad_mapping.h"

bool PadArea::aim(const PointerInput& pointer, int& boardX, int& boardY) const
{
    const int dx = pointer.x - x;
    const int dy = pointer.y - y;
    // Only the right and bottom edges bound the pad: a release left of or above it still
    // throws, at a point off the board.
    if (size <= 0 || dx > size || dy > size) {
        boardX = 0;
        boardY = 0;
        return false;
    }
    boardX = padToBoard(dx, boardSize, size);
    boardY = padToBoard(dy, boardSize, size);
    return pointer.buttons == 0;
}

bool PadArea::inHolderArea(const PointerInput& pointer) const
{
    return pointer.x >= x && pointer.y >= y + size;
}
