#include "opponent/hand_layout.h"

#include "scene/dart.h"
#include "scene/pad.h"

HandLayout handLayoutOf(const Pad& pad, const Dart (&darts)[3], int boardSize, int screenW,
                        int screenH)
{
    HandLayout layout;
    // Truncated as the pad truncates them when it compares them with the pointer.
    layout.padX = static_cast<int>(pad.x);
    layout.padY = static_cast<int>(pad.y);
    layout.padSize = pad.size;
    layout.boardSize = boardSize;
    layout.screenW = screenW;
    layout.screenH = screenH;
    for (int i = 0; i < 3; ++i) {
        layout.restX[i] = darts[i].homeX;
        layout.restY[i] = darts[i].homeY;
    }
    return layout;
}
