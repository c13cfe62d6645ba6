#pragma once

#include <string>
#include <vector>

// The program's arguments in UTF-8, the program's name first. Where the system hands
// main its arguments in a narrow code page, they are taken from its wide command line, so
// that a name outside that code page survives.
std::vector<std::string> programArguments(int argc, char** argv);
