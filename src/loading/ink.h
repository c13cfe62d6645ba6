#pragma once

// The colours that HUD lines are written in besides white. The small font gets a copy of
// its own in each (fonts.h), so every ink has to be listed here to be drawn cleanly.
enum class Ink { Yellow, Green, Orange, Alarm, Cyan, Grey };
constexpr int INK_COUNT = 6;

struct InkRgb {
    int r, g, b;
};

constexpr InkRgb inkRgb(Ink ink)
{
    constexpr InkRgb table[INK_COUNT] = {
        {255, 255, 0}, {0, 255, 0}, {255, 160, 0}, {255, 96, 64}, {0, 255, 255}, {110, 110, 110},
    };
    return table[static_cast<int>(ink)];
}
