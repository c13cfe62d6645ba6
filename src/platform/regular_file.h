#pragma once

#include <cstddef>
#include <string>

enum class ReadStatus { Read, Missing, Unreadable };

// Reads a whole regular file of at most `maxBytes`, opened without blocking, so that a
// FIFO, a device or a huge file under the expected name can neither hang nor flood the
// game. Missing: nothing by that name (a dangling link, or a folder on the way that is a file). Unreadable: anything
// else that is not such a file, or that cannot be opened or read; `bytes` is then empty.
ReadStatus readRegularFile(const char* fileName, std::size_t maxBytes, std::string& bytes);

enum class FileKind { Regular, Missing, Other };

// What is at `fileName`, a link followed, found without opening it, so that a FIFO or a
// device where a file is expected cannot block the caller. Missing: nothing by that name
// (a dangling link, or a folder on the way that is a file); Other: anything but a regular file, or a name that cannot
// be looked at.
FileKind fileKindOf(const char* fileName);
