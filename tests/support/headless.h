#pragma once

#include <string>

struct BITMAP;

// Starts the library without a display (once per test program) and gives it a screen
// of the given size, so code that reads SCREEN_W and SCREEN_H runs as in a real mode.
// May be called again with another size; the colour depth applies to new bitmaps.
void startHeadless(int width = 640, int height = 480, int depth = 32);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The colour of a pixel, read through the library's colour functions.
Rgb colourAt(BITMAP* bitmap, int x, int y);

// Makes a fresh empty directory the working directory for its lifetime.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::string& path() const { return dir; }
    // Writes a file into the directory.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string dir;
    std::string previous;
};
