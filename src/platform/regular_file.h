#pragma once

#include <cstddef>
#include <string>

enum class ReadStatus { Read, Missing, Unreadable };

// Reads a whole regular file of at most `maxBytes`, opened without blocking, so that a
// FIFO, a device or a huge file under the expected name can neither hang nor flood the
// game. Missing: nothing by that name (a dangling link included). Unreadable: anything
// else that is not such a file, or that cannot be opened or read; `bytes` is then empty.
ReadStatus readRegularFile(const char* fileName, std::size_t maxBytes, std::string& bytes);
