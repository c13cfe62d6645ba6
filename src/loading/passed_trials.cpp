#include "loading/passed_trials.h"

#include <algorithm>
#include <utility>

#include "platform/atomic_replace.h"
#include "platform/directories.h"
#include "platform/regular_file.h"

namespace {

// A few versions of each of the two datafiles at a few depths; older ones drop out.
const std::size_t MAX_ENTRIES = 32;
const std::size_t ENTRY_LENGTH = 64;
const std::size_t MAX_LIST_BYTES = 64UL * 1024;

bool wellFormed(const std::string& line)
{
    return line.size() == ENTRY_LENGTH &&
           std::all_of(line.begin(), line.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

PassedTrials::PassedTrials(std::string listPath) : path(std::move(listPath))
{
    std::string bytes;
    if (path.empty() || readRegularFile(path.c_str(), MAX_LIST_BYTES, bytes) != ReadStatus::Read)
        return;
    std::size_t start = 0;
    while (start < bytes.size() && entries.size() < MAX_ENTRIES) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a newline still counts; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        // Malformed lines are skipped and take no place in the limit.
        if (wellFormed(line))
            entries.push_back(line);
        start = end + 1;
    }
}

std::string PassedTrials::defaultPath()
{
    const std::string directory = gameDirectory(XdgBase::Cache);
    return directory.empty() ? directory : directory + "/passed-datafile-checks";
}

bool PassedTrials::contains(const std::string& entry) const
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

void PassedTrials::add(const std::string& entry)
{
    if (!wellFormed(entry) || contains(entry))
        return;
    // Newest first, so that a full list drops the oldest.
    entries.insert(entries.begin(), entry);
    if (entries.size() > MAX_ENTRIES)
        entries.resize(MAX_ENTRIES);
    if (path.empty())
        return;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash)).ok())
        return;
    std::string bytes;
    for (const std::string& e : entries)
        bytes += e + '\n';
    // The list is the game's own: a link in its place is replaced, not written through,
    // so whatever it pointed at is never overwritten by a list of hashes. A list not saved
    // only costs the next start its trials again.
    (void)replaceFile(path, bytes, LinkAtPath::ReplaceLink);
}
