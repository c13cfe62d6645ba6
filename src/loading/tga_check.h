#pragma once

#include <cstddef>

// True when the bytes are a TGA that the library's loader reads without overrunning
// anything: a header it supports, a size it can allocate, and every byte the header
// declares present. RLE packets must end inside their row, because the library decodes
// row by row and a packet that crosses a row end writes past the row.
// Pure: looks at nothing but the bytes, so it can be fuzzed.
bool tgaIsSafe(const unsigned char* data, std::size_t size);
