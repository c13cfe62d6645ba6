#pragma once

#include <string>
#include <vector>

// The datafile checks that have passed before, so that a start with the same bytes, the
// same library and the same colour depth forks no child to check them again. Each entry
// is the SHA-256 of the file's bytes together with all the check's outcome depends on
// (see DatafileTrial). The list is a cache: a missing, unreadable or damaged one only
// costs a check per datafile, and a check that failed is never remembered.
class PassedTrials {
public:
    // Reads the list at `path`; an empty path keeps the list in memory only.
    explicit PassedTrials(std::string path);

    // $XDG_CACHE_HOME/tarvelin/passed-datafile-checks (~/.cache without it); empty when
    // there is no home.
    static std::string defaultPath();

    bool contains(const std::string& entry) const;
    // Remembers the entry and writes the list at once, keeping the newest entries only.
    // A list that cannot be written is left as it was; nothing is reported, since the
    // next start merely checks again.
    void add(const std::string& entry);

private:
    std::string path;
    std::vector<std::string> entries;
};
