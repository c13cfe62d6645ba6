#pragma once

#include <cstdint>

// What a landing point scores, without a bitmap, a sound or a mark, so that the planner,
// the statistics and the aim map can score points exactly as the board does.

enum class Ring { Bull, OuterBull, Triple, Miss, Double, Single };

// Value of the sector centred at 18*k degrees (clockwise from the right);
// the last entry repeats the first for the angles from 351 up to 360.
extern const int sectorValues[21];

struct Landing {
    int points = 0;      // the multiplier included
    int multiplier = 1;  // 1, 2 or 3; the bull and outer bull count 1
    Ring ring = Ring::Miss;
    int sector = 0;  // the sector's value (1..20), 0 for the bulls and a miss
};

// Scores the point (x, y) in pixels of a board of `radius` pixels whose centre is at
// (radius, radius), with the six rims in whole percent of the radius. Any int is allowed.
Landing scoreLanding(int x, int y, int radius, const int rims[6]);

// The distance in whole percent of the radius, exactly as the rings are tested;
// INT64_MAX for a board without a radius.
int64_t percentDistance(int x, int y, int radius);
