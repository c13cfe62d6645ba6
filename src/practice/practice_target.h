#pragma once

#include <string>

#include "rules/scoring.h"

// What a practice session aims at: a ring of one sector (T20, D16, S5) or a bull.
class PracticeTarget {
public:
    Ring ring = Ring::Bull;
    int sector = 0;  // 1..20; 0 for the bulls

    // Reads BULL, OUTER, T<n>, D<n>, S<n> or a bare <n> (a single), in either case.
    // On failure `error` says what a target must be, to follow the option's name on the
    // command line ("takes BULL, ..."), and `out` is unchanged.
    static bool parse(const std::string& text, PracticeTarget& out, std::string& error);
    // The segment or bull a landing lies in; false for a miss.
    static bool fromLanding(const Landing& landing, PracticeTarget& out);

    // "T20", "D16", "S5", "BULL", "OUTER"; a fixed buffer, so drawing needs no allocation.
    const char* name() const { return label; }

    // The angle of the sector's middle in degrees, clockwise on screen from the right
    // (270 for the 20 at the top); 0 for the bulls.
    float centreDegrees() const;
    // The ring band in whole percent of the board radius, [inner, outer), by the rims in force.
    void band(const int rims[6], int& innerPercent, int& outerPercent) const;
    // Where a player aims at it, in units of the board radius from the centre, y downwards:
    // the middle of the ring band on the sector's middle line; the centre for the bulls.
    void aimPoint(const int rims[6], float& x, float& y) const;

private:
    void makeLabel();

    char label[8] = "BULL";
};
