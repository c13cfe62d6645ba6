#include "practice/aim_map_picture.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "rules/scoring.h"
#include "strategy/target.h"

namespace {

const double PI = 3.14159265358979323846;

// Stops of the ramp, coldest first. Red and green never fall and their sum always rises,
// so a hotter colour is also a brighter one, which reads the same in grey.
const int RAMP_STOPS = 6;
const int STOP_COLOURS[RAMP_STOPS][3] = {
    {10, 10, 70}, {100, 10, 130}, {200, 30, 60}, {245, 120, 10}, {255, 215, 50}, {255, 250, 200},
};

int blend(int a, int b, double t)
{
    return static_cast<int>(std::lround(a + (b - a) * t));
}

}  // namespace

AimMapPicture::AimMapPicture(int size) : side(size)
{
    if (size > 0)
        picture.reset(create_bitmap(size, size));
    for (int i = 0; i < 256; ++i) {
        const double pos = i / 255.0 * (RAMP_STOPS - 1);
        const int stop = std::min(static_cast<int>(pos), RAMP_STOPS - 2);
        const double t = pos - stop;
        const int* a = STOP_COLOURS[stop];
        const int* b = STOP_COLOURS[stop + 1];
        ramp[i] = makecol(blend(a[0], b[0], t), blend(a[1], b[1], t), blend(a[2], b[2], t));
    }
}

int AimMapPicture::markerColour()
{
    return makecol(0, 255, 255);
}

int AimMapPicture::toPixel(float boardUnits) const
{
    const int radius = side >> 1;
    return radius + static_cast<int>(std::lround(boardUnits * static_cast<float>(radius)));
}

void AimMapPicture::render(const ExpectedScoreGrid& grid, const int rims[6], const char* caption)
{
    BITMAP* const target = picture.get();
    if (!target)
        return;
    if (grid.w <= 0 || grid.h <= 0 || grid.values.size() < static_cast<size_t>(grid.w) * grid.h) {
        clear_to_color(target, ramp[0]);
        return;
    }
    // The ramp spans the values on the board: off it every aim is poor, and letting those
    // zeros stretch the range would leave the board's real differences a few shades apart.
    const float edge = static_cast<float>(rims[5]) * 0.01f;
    float low = 0.0f;
    float high = 0.0f;
    bool any = false;
    for (int row = 0; row < grid.h; ++row)
        for (int column = 0; column < grid.w; ++column) {
            const float x = grid.cellX(column);
            const float y = grid.cellY(row);
            if (x * x + y * y >= edge * edge)
                continue;
            const float v = grid.at(column, row);
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    if (!any) {
        const auto range = std::minmax_element(grid.values.begin(), grid.values.end());
        low = *range.first;
        high = *range.second;
    }
    const float span = high - low;
    for (int py = 0; py < side; ++py) {
        const int row = static_cast<int>(static_cast<int64_t>(py) * grid.h / side);
        for (int px = 0; px < side; ++px) {
            const int column = static_cast<int>(static_cast<int64_t>(px) * grid.w / side);
            const float v = grid.at(column, row);
            // A flat map (no spread to speak of) is drawn all in the middle of the ramp.
            const int index =
                span > 0.0f ? static_cast<int>(std::lround((v - low) / span * 255.0f)) : 128;
            putpixel(target, px, py, ramp[std::clamp(index, 0, 255)]);
        }
    }
    drawWires(rims);
    drawMarker(toPixel(grid.bestX), toPixel(grid.bestY));
    drawTexts(grid, rims, caption);
}

void AimMapPicture::drawWires(const int rims[6])
{
    BITMAP* const target = picture.get();
    const int radius = side >> 1;
    // Mid grey stands out both on the cold dark blue and on the hot pale yellow.
    const int wire = makecol(128, 128, 128);
    const float cf = static_cast<float>(radius);
    for (int i = 0; i < 6; ++i)
        circle(target, radius, radius, static_cast<int>(static_cast<float>(rims[i]) * cf * 0.01f),
               wire);
    // Sector borders from the outer bull to the double ring, and the numbers outside it.
    const int h = text_height(font);
    for (int k = 0; k < 20; ++k) {
        const double border = (9 + 18 * k) * PI / 180.0;
        const float r0 = static_cast<float>(rims[1]) * cf * 0.01f;
        const float r1 = static_cast<float>(rims[5]) * cf * 0.01f;
        line(target, radius + static_cast<int>(r0 * std::cos(border)),
             radius + static_cast<int>(r0 * std::sin(border)),
             radius + static_cast<int>(r1 * std::cos(border)),
             radius + static_cast<int>(r1 * std::sin(border)), wire);
        const double middle = 18 * k * PI / 180.0;
        const float rn = static_cast<float>(rims[5] + 3) * cf * 0.01f;
        textprintf_centre_ex(target, font, radius + static_cast<int>(rn * std::cos(middle)),
                             radius + static_cast<int>(rn * std::sin(middle)) - h / 2, wire, -1,
                             "%d", sectorValues[k]);
    }
}

void AimMapPicture::drawMarker(int x, int y)
{
    BITMAP* const target = picture.get();
    const int black = makecol(0, 0, 0);
    const int cyan = markerColour();
    const int arm = std::max(4, side / 40);
    // A black edge keeps the cross visible on the palest part of the ramp.
    for (int d = -1; d <= 1; ++d) {
        hline(target, x - arm - 1, y + d, x + arm + 1, black);
        vline(target, x + d, y - arm - 1, y + arm + 1, black);
    }
    circle(target, x, y, arm + 2, black);
    circle(target, x, y, arm + 1, cyan);
    hline(target, x - arm, y, x + arm, cyan);
    vline(target, x, y - arm, y + arm, cyan);
}

void AimMapPicture::drawTexts(const ExpectedScoreGrid& grid, const int rims[6], const char* caption)
{
    BITMAP* const target = picture.get();
    const int white = makecol(255, 255, 255);
    const int cyan = markerColour();
    const int black = makecol(0, 0, 0);
    const int lineH = text_height(font) + 3;
    const int radius = side >> 1;

    const Target best =
        Target::of(scoreLanding(toPixel(grid.bestX), toPixel(grid.bestY), radius, rims));
    const bool onBoard = best.ring != Ring::Miss;

    // The corners lie off the board, where the map is darkest; a shadow keeps the texts
    // readable wherever the best point puts the hot colours.
    const int x0 = 6;
    const int y0 = 6;
    textprintf_ex(target, font, x0 + 1, y0 + 1, black, -1, "Best aim: %.1f (%s)", grid.bestValue,
                  onBoard ? best.label() : "off the board");
    textprintf_ex(target, font, x0, y0, cyan, -1, "Best aim: %.1f (%s)", grid.bestValue,
                  onBoard ? best.label() : "off the board");
    textprintf_ex(target, font, x0 + 1, y0 + lineH + 1, black, -1, "T20: %.1f", grid.t20Value);
    textprintf_ex(target, font, x0, y0 + lineH, white, -1, "T20: %.1f", grid.t20Value);
    textprintf_ex(target, font, x0 + 1, y0 + 2 * lineH + 1, black, -1, "Bull: %.1f",
                  grid.bullValue);
    textprintf_ex(target, font, x0, y0 + 2 * lineH, white, -1, "Bull: %.1f", grid.bullValue);
    if (caption) {
        const int y = side - lineH - 3;
        textprintf_ex(target, font, x0 + 1, y + 1, black, -1, "%s", caption);
        textprintf_ex(target, font, x0, y, white, -1, "%s", caption);
    }
}
