#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture with straight (not premultiplied) alpha, four bytes a pixel, top row first:
// what PNG icons and the window icon are made from.
struct RgbaImage {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;

    RgbaImage(int width, int height)
        : w(width),
          h(height),
          px(static_cast<size_t>(width) * height * 4, 0)
    {
    }
    uint8_t* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// An 8-bit RGBA PNG, compressed with zlib.
void writePng(const RgbaImage& image, const std::string& path);
// C++ source that hands the picture to the library as its X11 window icon (XPM data set
// into `allegro_icon` before main runs, as the library's own xfixicon tool does).
void writeWindowIconSource(const RgbaImage& image, const std::string& path);
