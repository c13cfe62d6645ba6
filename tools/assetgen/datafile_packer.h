#pragma once

#include <string>
#include <vector>

// Packs files into a datafile of the library's format with its `dat` tool.
// The game finds the objects by position, and `dat` orders them by name, which it takes
// from the file name: so the files are named for the order the game needs.
class DatafilePacker {
public:
    DatafilePacker(std::string datTool, std::string workDir);

    struct Entry {
        std::string type;  // the tool's type name: "FONT", "PAL", "SAMP"
        std::string file;  // inside the work directory
    };

    // Writes `target` afresh, then loads it back and checks that object k has the type
    // expectedTypes[k] and that nothing follows; throws when it does not.
    void pack(const std::string& target, const std::vector<Entry>& entries,
              const std::vector<int>& expectedTypes) const;

private:
    void run(const std::vector<std::string>& args) const;
    void clearPalettePadding(const std::string& target) const;

    std::string dat;
    std::string work;
};
