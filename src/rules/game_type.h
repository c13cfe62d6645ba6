#pragma once

// The starting scores a game can be played from, in the order they are offered.
const int GAME_TYPES[] = {301, 501, 701, 901};
const int GAME_TYPE_COUNT = 4;

// The position of maxPoints in GAME_TYPES; 0 (301) for a hand-edited score that is not
// offered.
int gameTypeIndex(int maxPoints);
