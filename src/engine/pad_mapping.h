#pragma once

// The pad's mapping from a pointer offset (pixels from the pad's top-left corner) to a
// board pixel, and its inverse for the computer's hand. The pad truncates, so several
// offsets can map to one board pixel or none to a given one: the inverse picks the
// offset whose image lies nearest.

// Board pixel for a pad offset: what Pad::aim reports.
int padToBoard(int offset, int boardSize, int padSize);

// The offset in [lowest, highest] whose board pixel lies nearest to `board`.
int nearestPadOffset(double board, int boardSize, int padSize, int lowest, int highest);
