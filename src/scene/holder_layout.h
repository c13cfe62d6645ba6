#pragma once

// Where the dart holder and the three resting darts sit in the strip right of the board,
// for a strip `strip` pixels wide. The game places the darts by it and the asset generator
// paints the holder's wells by it, so a dart always rests in its well.

const int HOLDER_DARTS = 3;

// The holder picture's top edge, above the screen's bottom.
inline int holderAboveBottom(int strip)
{
    return strip / 2;
}

// Dart `index`'s rest point from the strip's left edge: a sixth, a half and five sixths.
inline int dartRestX(int strip, int index)
{
    return ((2 * index + 1) * (strip / 3)) / 2;
}

// The rest points' height above the screen's bottom.
inline int dartRestAboveBottom(int strip)
{
    return strip / 4;
}
