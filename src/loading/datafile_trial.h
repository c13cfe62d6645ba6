#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/child_process.h"

struct DATAFILE;
class PassedTrials;
class SealedMemoryFile;

// A datafile loaded in two steps, so that its check costs the start-up no time of its
// own: made, it reads the file once (a regular file, up to a bound), seals the bytes in
// memory and starts loading them in a throw-away child with a memory, processor and
// wall-clock bound, where every glyph of every font is drawn too; load() then waits for
// that child and loads the very same bytes here only when they survived it. Trials made
// one after the other run side by side, and beside whatever the game does meanwhile.
//
// Given the checks passed before, bytes that already passed with this library at this
// colour depth start no child, and a check that passes now is added to them.
class DatafileTrial {
public:
    explicit DatafileTrial(const char* fileName, PassedTrials* passed = nullptr);
    DatafileTrial(const unsigned char* data, std::size_t size, PassedTrials* passed = nullptr);
    ~DatafileTrial();
    DatafileTrial(const DatafileTrial&) = delete;
    DatafileTrial& operator=(const DatafileTrial&) = delete;

    // The checked datafile, owned by the caller, or null for a missing, unreadable or
    // unsafe file. The check ran at the colour depth set when the trial was made; when the
    // depth has changed since (the window took another one), it runs again first. When no
    // child can be made, the checks that need none run here and a line says so.
    DATAFILE* load();

    // What a passed check of these bytes is remembered by, at the colour depth of the moment.
    static std::string entryFor(const unsigned char* data, std::size_t size);

private:
    void seal(const unsigned char* data, std::size_t size);
    std::string entry() const;

    std::unique_ptr<SealedMemoryFile> sealed;
    PassedTrials* passed;
    std::string bytesDigest;
    ChildProcess child;
    bool passedBefore = false;
    int checkedDepth = 0;
    int checkedConversion = 0;
};
