/*
 * Claims one numbered history file for a replay by locking a companion file and keeping that lock
 * in the object. take() makes the folder if the path names one, then tries the names from
 * numbered() in order and stops at the first lock it gets.
 */
#include "history/replay_history.h"

#include "platform/directories.h"

std::string ReplayHistory::numbered(const std::string& firstPath, int k)
{
    if (k <= 1)
        return firstPath;
    const std::string suffix = ".sqlite3";
    // The number goes in front of the suffix: for k = 2, "a.sqlite3" becomes "a-2.sqlite3", while
    // "a" has no suffix to keep and becomes "a-2".
    const bool named = firstPath.size() >= suffix.size() &&
                       firstPath.compare(firstPath.size() - suffix.size(), suffix.size(), suffix) == 0;
    const std::string stem = named ? firstPath.substr(0, firstPath.size() - suffix.size()) : firstPath;
    return stem + "-" + std::to_string(k) + (named ? suffix : "");
}

Status ReplayHistory::take(const std::string& firstPath)
{
    // A repeated call gives up its earlier claim first, so every failure below leaves path() empty
    // and number() at 0.
    lock.release();
    taken.clear();
    held = 0;
    if (firstPath.empty())
        return Failure{"there is no cache folder to keep a replay's rows in"};
    const std::size_t slash = firstPath.find_last_of("/\\");
    if (slash != std::string::npos) {
        Status folder = makeDirectories(firstPath.substr(0, slash));
        if (!folder.ok())
            return folder;
    }
    for (int k = 1; k <= MOST_AT_ONCE; ++k) {
        const std::string candidate = numbered(firstPath, k);
        // The lock is a file of its own: the history beside it is removed and made again.
        const std::string lockName = candidate + ".lock";
        switch (lock.tryLock(lockName)) {
        case FileLock::Outcome::Taken:
            taken = candidate;
            held = k;
            return {};
        case FileLock::Outcome::HeldElsewhere:
            break;
        case FileLock::Outcome::Unavailable:
            return Failure{"\"" + lockName + "\" cannot be made"};
        }
    }
    return Failure{"every replay history is another replay's (" + std::to_string(MOST_AT_ONCE) +
                   " at once at most)"};
}
