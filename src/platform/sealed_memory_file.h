#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "result/result.h"

// Bytes in an anonymous file in memory, sealed so that nothing can change, grow or
// shrink them, reachable by a path of their own ("/proc/self/fd/N") for code that only
// opens files by name. A forked child sees the very same bytes; on Windows they are a
// temporary file that nothing can change while this object holds it, and a child opens
// them by the same name.
class SealedMemoryFile {
public:
    // Fails when the system gives no such file or it cannot take the bytes.
    static Result<std::unique_ptr<SealedMemoryFile>> make(const void* data, std::size_t size);
    ~SealedMemoryFile();
    SealedMemoryFile(const SealedMemoryFile&) = delete;
    SealedMemoryFile& operator=(const SealedMemoryFile&) = delete;

    const std::string& path() const { return name; }

private:
    SealedMemoryFile() = default;

    int fd = -1;
    void* handle = nullptr;  // Windows' handle of the file
    std::string name;
};
