#include "loading/datafile_trial.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "loading/datafile_check.h"
#include "loading/passed_trials.h"
#include "platform/child_task.h"
#include "platform/process_control.h"
#include "platform/regular_file.h"
#include "platform/sealed_memory_file.h"
#include "platform/sha256.h"

namespace {

// The shipped fonts and sounds take a few hundred kilobytes.
const std::size_t MAX_DATAFILE_BYTES = 32UL * 1024 * 1024;

// Bounds of the trial load: enough for any real font or sound file, far below what a
// file declaring gigabytes would take.
const ChildLimits TRIAL_LIMITS{256UL * 1024 * 1024, 2, 3000};

// Raised whenever the check (loadCheckedDatafile) or its limits change what passes, so
// that checks passed under the old rules are not taken for passed under the new ones.
const char* const CHECK_REVISION = "1";

// Everything the check's outcome depends on: the bytes, the depth and conversion they are
// loaded at, the library that loads them and the rules of the check.
std::string describedEntry(const std::string& bytesDigest)
{
    const std::string described = bytesDigest + '\n' + std::to_string(get_color_depth()) + '\n' +
                                  std::to_string(get_color_conversion()) + '\n' + allegro_id +
                                  '\n' + CHECK_REVISION;
    return sha256Hex(described);
}

// The argument is the depth, the conversion and the path. A forked child has the parent's
// library set up already; a new start of the program sets it up here, with no display.
bool checkDatafile(const std::string& argument)
{
    int depth = 0;
    int conversion = 0;
    int pathStart = 0;
    if (std::sscanf(argument.c_str(), "%d %d %n", &depth, &conversion, &pathStart) != 2 ||
        pathStart <= 0)
        return false;
    if (!system_driver && install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0)
        return false;
    set_color_depth(depth);
    set_color_conversion(conversion);
    return loadCheckedDatafile(argument.c_str() + pathStart) != nullptr;
}

const ChildTask DATAFILE_CHECK{"datafile-check", checkDatafile};
const bool DATAFILE_CHECK_REGISTERED = registerChildTask(DATAFILE_CHECK);

std::string checkArgument(const std::string& path)
{
    return std::to_string(get_color_depth()) + ' ' + std::to_string(get_color_conversion()) +
           ' ' + path;
}

}  // namespace

DatafileTrial::DatafileTrial(const char* fileName, PassedTrials* passedTrials)
    : passed(passedTrials)
{
    std::string bytes;
    if (readRegularFile(fileName, MAX_DATAFILE_BYTES, bytes) == ReadStatus::Read)
        seal(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

DatafileTrial::DatafileTrial(const unsigned char* data, std::size_t size,
                             PassedTrials* passedTrials)
    : passed(passedTrials)
{
    if (data && size > 0 && size <= MAX_DATAFILE_BYTES)
        seal(data, size);
}

DatafileTrial::~DatafileTrial() = default;

void DatafileTrial::seal(const unsigned char* data, std::size_t size)
{
    // The library loads datafiles only by name, and only by name does it undo their
    // compression; a sealed file in memory gives the checked bytes a name that nothing
    // can swap or change between the check and the load.
    Result<std::unique_ptr<SealedMemoryFile>> made = SealedMemoryFile::make(data, size);
    if (!made.ok())
        return;
    sealed = std::move(made).value();
    checkedDepth = get_color_depth();
    checkedConversion = get_color_conversion();
    if (passed) {
        bytesDigest = sha256Hex(data, size);
        passedBefore = passed->contains(entry());
        if (passedBefore)
            return;
    }
    // A file that crashes the library or asks it for gigabytes ends the child, not the game.
    // Should the child not start, load() finds it and checks in place.
    (void)child.start(TRIAL_LIMITS, DATAFILE_CHECK, checkArgument(sealed->path()));
}

DATAFILE* DatafileTrial::load()
{
    if (!sealed)
        return nullptr;
    const char* path = sealed->path().c_str();
    ChildOutcome outcome = passedBefore ? ChildOutcome::Passed : child.wait();
    // Bitmaps and fonts are converted on loading to the depth of the moment.
    if (outcome == ChildOutcome::Passed &&
        (get_color_depth() != checkedDepth || get_color_conversion() != checkedConversion)) {
        passedBefore = passed && passed->contains(entry());
        if (!passedBefore)
            outcome = runInChild(TRIAL_LIMITS, DATAFILE_CHECK, checkArgument(path));
    }
    switch (outcome) {
    case ChildOutcome::Passed:
        if (passed && !passedBefore)
            passed->add(entry());
        return load_datafile(path);
    case ChildOutcome::Failed:
        return nullptr;
    case ChildOutcome::CouldNotRun:
        break;
    }
    // No child to spare (a process limit, no memory for a fork): the file is almost
    // surely the good one the game shipped, and a player would rather have the fonts and
    // sounds than lose them to a busy system. What can be checked without a child, the
    // objects' sizes and every glyph, still is.
    std::fprintf(stderr, "tarvelin: no process to check a datafile in; checked in place\n");
    return loadCheckedDatafile(path);
}

std::string DatafileTrial::entryFor(const unsigned char* data, std::size_t size)
{
    return describedEntry(sha256Hex(data, size));
}

std::string DatafileTrial::entry() const
{
    return describedEntry(bytesDigest);
}
