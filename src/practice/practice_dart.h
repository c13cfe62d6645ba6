#pragma once

// One practice dart: where it landed and where the player aimed, both in units of the
// board radius from the centre, y downwards (as the history and DartEvent record them).
struct PracticeDart {
    float x = 0.0f;
    float y = 0.0f;
    float aimX = 0.0f;
    float aimY = 0.0f;
};
