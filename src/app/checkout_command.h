#pragma once

#include <cstdio>

#include "strategy/target.h"

// `tarvelin --checkout SCORE`: prints the route the hint would show for SCORE with `darts`
// darts (1 to 3) and up to two other routes, one a line, in the hint's spelling; "no
// finish" when nothing finishes. Routes are weighed for the top level's spread on the
// default board, a preferred double (Ring::Miss for none) deciding near ties. Returns the
// exit status (0 either way).
int printCheckout(std::FILE* out, int score, int darts, bool doubleOut,
                  const Target& preferredDouble = {});
