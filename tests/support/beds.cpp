/*
 * Turns bed names into landings, so that tests can write darts as text; beds splits a list on
 * whitespace and passes each word to bed.
 */
#include "support/beds.h"

#include <sstream>
#include <stdexcept>

Landing bed(const std::string& name)
{
    Landing landing;
    if (name == "MISS")
        return landing;
    if (name == "BULL" || name == "OUTER") {
        landing.ring = name == "BULL" ? Ring::Bull : Ring::OuterBull;
        landing.points = name == "BULL" ? 50 : 25;
        return landing;
    }
    // An empty name becomes '?', which the check below rejects along with unknown letters before
    // the digits are read.
    const char kind = name.empty() ? '?' : name[0];
    landing.multiplier = kind == 'D' ? 2 : kind == 'T' ? 3 : 1;
    landing.ring = kind == 'D' ? Ring::Double : kind == 'T' ? Ring::Triple : Ring::Single;
    if (kind != 'S' && kind != 'D' && kind != 'T')
        throw std::invalid_argument("no such bed: " + name);
    landing.sector = std::stoi(name.substr(1));
    landing.points = landing.sector * landing.multiplier;
    return landing;
}

std::vector<Landing> beds(const std::string& names)
{
    std::vector<Landing> all;
    std::istringstream in(names);
    for (std::string name; in >> name;)
        all.push_back(bed(name));
    return all;
}
