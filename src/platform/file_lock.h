#pragma once

#include <cstdint>
#include <string>

// A lock on a file that tells two runs of the game apart: held while the object lives and
// let go when it goes, or when the process ends however it ends, so that a killed run
// never leaves it taken.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Outcome { Taken, HeldElsewhere, Unavailable };
    // Takes the lock on `path`, making the file when it is missing, without waiting:
    // HeldElsewhere when another holds it, Unavailable when the file cannot be opened or
    // made. Lets go of any lock held before.
    Outcome tryLock(const std::string& path);
    bool held() const { return handle != NONE; }
    void release();

private:
    static constexpr std::intptr_t NONE = -1;
    std::intptr_t handle = NONE;  // the system's open file
};
