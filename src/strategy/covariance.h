#pragma once

// The 2 x 2 covariance of a player's landing error, in the squared units of the map it is
// used with. Players often scatter more up-down than sideways, so xx and yy differ and xy
// (the tilt) need not be zero.
struct Covariance {
    double xx = 0.0;
    double xy = 0.0;
    double yy = 0.0;

    static Covariance circular(double sigma) { return {sigma * sigma, 0.0, sigma * sigma}; }
};
