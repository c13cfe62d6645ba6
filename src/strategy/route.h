#pragma once

#include <string>

#include "strategy/target.h"

// Up to three darts thrown in order to finish, e.g. T20 T20 D20.
struct Route {
    Target darts[3];
    int count = 0;

    int total() const
    {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += darts[i].points();
        return sum;
    }
    // The darts' names, separated by spaces: "T20 S20 D20".
    std::string text() const
    {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += (i > 0 ? " " : "") + darts[i].name();
        return out;
    }
};
