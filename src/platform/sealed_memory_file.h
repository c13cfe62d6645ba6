#pragma once

#include <cstddef>
#include <string>

// Bytes in an anonymous file in memory, sealed so that nothing can change, grow or
// shrink them, reachable by a path of their own ("/proc/self/fd/N") for code that only
// opens files by name. A forked child sees the very same bytes; on Windows they are a
// temporary file that nothing can change while this object holds it, and a child opens
// them by the same name.
class SealedMemoryFile {
public:
    SealedMemoryFile(const void* data, std::size_t size);
    ~SealedMemoryFile();
    SealedMemoryFile(const SealedMemoryFile&) = delete;
    SealedMemoryFile& operator=(const SealedMemoryFile&) = delete;

    // False when the system gave no such file; path() is then empty.
    bool valid() const { return fd >= 0; }
    const std::string& path() const { return name; }

private:
    int fd = -1;
    void* handle = nullptr;  // Windows' handle of the file
    std::string name;
};
