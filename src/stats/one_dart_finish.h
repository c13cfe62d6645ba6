#pragma once

#include "rules/x01.h"

// True when one dart can bring `score` to exactly zero under the rules: under double out
// a double (2..40, even); otherwise any single (1..20), double, treble (up to 60), the
// outer bull (25) or the bull (50). A player still waiting for the opening double under
// double in cannot finish with the dart they throw.
bool oneDartFinish(int score, const X01Rules& rules);
