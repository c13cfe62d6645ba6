#pragma once

#include <string>
#include <vector>

// Runs a build tool (argv[0] is its path) in `workDir`, its chatter on stdout dropped;
// throws when it cannot start or does not exit with 0.
void runTool(const std::vector<std::string>& args, const std::string& workDir);
