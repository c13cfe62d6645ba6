#pragma once

#include <string>
#include <vector>

#include "result/status.h"

struct BITMAP;

// Saves a bitmap as a PNG picture: 8-bit RGB, compressed with zlib, in any colour depth the
// library draws in (8-bit pictures through the current palette).
class PngFile {
public:
    // The whole file in memory; empty when the pixels could not be compressed.
    static std::vector<unsigned char> encode(BITMAP* bitmap);
    // Written all or nothing, through a link to its target; when it cannot be, whatever was
    // at `path` is as it was.
    static Status write(BITMAP* bitmap, const std::string& path);
};
