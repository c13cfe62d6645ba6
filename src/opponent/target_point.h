#pragma once

// A point on the board in units of its radius from the centre, x to the right and
// y downwards, so (0, 0) is the bull and 1.0 the board's edge.
struct TargetPoint {
    double x = 0.0;
    double y = 0.0;
};
