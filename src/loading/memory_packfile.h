#pragma once

#include <cstddef>

struct PACKFILE;

// A read-only library stream over bytes in memory, so that the library decodes exactly
// the bytes that were checked, not a file that may have changed since. The bytes must
// outlive it; the stream is closed with it.
class MemoryPackfile {
public:
    MemoryPackfile(const unsigned char* data, std::size_t size);
    ~MemoryPackfile();
    MemoryPackfile(const MemoryPackfile&) = delete;
    MemoryPackfile& operator=(const MemoryPackfile&) = delete;

    // Null when the library could not open it.
    PACKFILE* stream() const { return file; }

    const unsigned char* data;
    long size;
    long pos = 0;

private:
    PACKFILE* file = nullptr;
};
