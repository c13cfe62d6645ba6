#pragma once

class Pad;
class Dart;

// The screen as the computer's hand must know it to throw like a person: where the pad
// is, how big the board square is and where the three darts rest in the holder.
// All in screen pixels.
struct HandLayout {
    int padX = 0;
    int padY = 0;
    int padSize = 0;
    int boardSize = 0;  // the side of the board square, which the pad maps onto
    int screenW = 0;
    int screenH = 0;
    int restX[3] = {0, 0, 0};  // darts[0..2] in the holder
    int restY[3] = {0, 0, 0};
};

// Read from the game's own pad and darts (their resting places set), so the hand follows
// whatever placement the game makes.
HandLayout handLayoutOf(const Pad& pad, const Dart (&darts)[3], int boardSize, int screenW,
                        int screenH);
