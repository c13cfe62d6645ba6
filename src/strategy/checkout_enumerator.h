#pragma once

#include <vector>

#include "strategy/route.h"

// Every distinct double-out checkout of one, two or three darts, whatever its total: the
// last dart a double (or the bull, when it counts as one), the darts before it an
// unordered set of any of the 62 targets (each set listed once, in the targets' order).
// With the bull as a double this is the published count of 42,336.
std::vector<Route> enumerateDoubleOutCheckouts(bool bullIsDouble);
