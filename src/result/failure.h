#pragma once

#include <string>

// What went wrong, in one line in the game's voice, on its way into a Status or a Result:
// `return Failure{"..."};` reads the same in a function of either kind.
struct Failure {
    std::string message;
};
