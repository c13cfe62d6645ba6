#pragma once

#include "rules/cricket.h"
#include "strategy/landing_spread.h"
#include "strategy/point2.h"
#include "strategy/target.h"

// Where the computer aims in Cricket. Rule-based, weighed by its own spread:
// - every bed a dart may land in is worth what it does for the thrower: a mark toward
//   closing a number is worth the number's value, three times that on a number the
//   opponent has already closed (close where it trails: that number scores against it);
//   points are worth their value while the thrower is behind or level (score where it
//   leads: it must pass the opponent to win), a quarter of it when ahead; a dart that
//   wins is worth more than anything else; a number both have closed is worth nothing;
// - each candidate aim (the single, double and treble of 15 to 20, the outer bull and the
//   bull) is worth the sum of its beds' worth times the chance this thrower's spread
//   gives each bed from that aim, so a weak thrower aims at wide singles where a strong
//   one goes for the treble; the aim worth most is thrown, the earlier candidate on a tie.
// Asked once per dart; allocates nothing after construction.
class CricketPlanner {
public:
    CricketPlanner(const int rims[6], double sigma);

    // The target for `player`'s next dart in `game`, and the point to aim at.
    Target next(const Cricket& game, int player) const;
    Point2 aimPoint(const Cricket& game, int player) const;

    // What one dart landing on `hit` is worth to `player` by the rules above.
    static double worth(const Cricket& game, int player, const Target& hit);

private:
    int best(const Cricket& game, int player) const;

    LandingSpread spread;
};
