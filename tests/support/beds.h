#pragma once

#include <string>
#include <vector>

#include "rules/scoring.h"

// A landing in a bed named as players call it: "S20", "D1", "T19", "OUTER", "BULL", "MISS".
Landing bed(const std::string& name);
// The beds of a space-separated list: "T20 T19 D2".
std::vector<Landing> beds(const std::string& names);
