/*
 * Paints a grid of expected scores into a square bitmap as a heat map and lays the board's wires,
 * the marks and the texts over it. The constructor prepares a ramp of 256 colours. render first
 * settles the value range, because colourOf uses it for the pixels and for the corner scale alike,
 * and then draws from the bottom layer up. The functions that draw texts or the scale also record
 * the boxes they took, in a list that render empties at its start.
 */
#include "practice/aim_map_picture.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "loading/fonts.h"
#include "practice/aim_map_reading.h"
#include "practice/scatter_estimate.h"
#include "rules/scoring.h"

namespace {

const double PI = 3.14159265358979323846;

// Stops of the ramp, coldest first. Red and green never fall and their sum always rises,
// so a hotter colour is also a brighter one, which reads the same in grey.
const int RAMP_STOPS = 6;
const int STOP_COLOURS[RAMP_STOPS][3] = {
    {10, 10, 70}, {100, 10, 130}, {200, 30, 60}, {245, 120, 10}, {255, 215, 50}, {255, 250, 200},
};
// Each step of the ellipse is a chord over 5 degrees.
const int ELLIPSE_STEPS = 72;

int blend(int a, int b, double t)
{
    return static_cast<int>(std::lround(a + (b - a) * t));
}

// A line two pixels wide with a black edge, which shows on every colour of the ramp.
void boldLine(BITMAP* target, int x0, int y0, int x1, int y1, int colour)
{
    const int black = makecol(0, 0, 0);
    for (int d = -1; d <= 1; ++d) {
        line(target, x0 + d, y0 - 1, x1 + d, y1 - 1, black);
        line(target, x0 + d, y0 + 1, x1 + d, y1 + 1, black);
    }
    // The black strokes go down first, so the coloured pair stays whole on top of them.
    line(target, x0, y0, x1, y1, colour);
    line(target, x0 + 1, y0, x1 + 1, y1, colour);
}

}  // namespace

// The bitmap and the ramp's packed colours both follow the colour depth in force at this moment,
// so the depth must be set before and a picture does not survive a change of it.
AimMapPicture::AimMapPicture(int size) : side(size)
{
    if (size > 0)
        picture.reset(create_bitmap(size, size));
    for (int i = 0; i < 256; ++i) {
        const double pos = i / 255.0 * (RAMP_STOPS - 1);
        // Entry 255 lands on the last stop, where stop + 1 would leave the table; held one lower,
        // t becomes 1 and gives the same colour. Entry 128 has pos 2.51, so it lies 0.51 of the
        // way from stop 2 to stop 3: about (223, 76, 35).
        const int stop = std::min(static_cast<int>(pos), RAMP_STOPS - 2);
        const double t = pos - stop;
        const int* a = STOP_COLOURS[stop];
        const int* b = STOP_COLOURS[stop + 1];
        ramp[i] = makecol(blend(a[0], b[0], t), blend(a[1], b[1], t), blend(a[2], b[2], t));
    }
}

// The constructor has no way to report a missing bitmap, so it is checked here, and a failed
// allocation of the object itself ends in the same message.
Result<std::unique_ptr<AimMapPicture>> AimMapPicture::make(int size)
{
    if (size <= 0)
        return Failure{"an aim map needs a side of at least one pixel"};
    const Failure noMemory{"not enough memory to draw the aim map"};
    try {
        auto picture = std::make_unique<AimMapPicture>(size);
        if (!picture->bitmap())
            return noMemory;
        return picture;
    } catch (const std::bad_alloc&) {
        return noMemory;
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

int AimMapPicture::colourOf(float value) const
{
    const float span = rampHigh - rampLow;
    // A flat map (no spread to speak of) is drawn all in the middle of the ramp.
    const int index =
        span > 0.0f ? static_cast<int>(std::lround((value - rampLow) / span * 255.0f)) : 128;
    // Values outside the range take the end colours, which is how poor aims off the board come out
    // coldest. In a range of 10 to 30, a value of 15 gives index 64 and one of 5 gives index 0.
    return ramp[std::clamp(index, 0, 255)];
}

void AimMapPicture::boardRange(const ExpectedScoreGrid& grid, double edge, float& low, float& high)
{
    // Off the board every aim is poor, and letting those zeros stretch the range would leave
    // the board's real differences a few shades apart.
    const float e = static_cast<float>(edge);
    // The first cell on the board sets both ends, so whatever low and high held before does not
    // count.
    bool any = false;
    for (int row = 0; row < grid.h; ++row)
        for (int column = 0; column < grid.w; ++column) {
            const float x = grid.cellX(column);
            const float y = grid.cellY(row);
            // Comparing squares saves a root for each cell; a cell exactly on the edge counts as
            // off the board.
            if (x * x + y * y >= e * e)
                continue;
            const float v = grid.at(column, row);
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    // When no cell centre lies inside the edge, the whole grid's range stands in. An empty grid
    // leaves low and high as the caller had them.
    if (!any && !grid.values.empty()) {
        const auto range = std::minmax_element(grid.values.begin(), grid.values.end());
        low = *range.first;
        high = *range.second;
    }
}

void AimMapPicture::render(const ExpectedScoreGrid& grid, const int rims[6], const char* caption)
{
    render(grid, BoardRings::game(rims), caption, AimMapMarks{});
}

void AimMapPicture::render(const ExpectedScoreGrid& grid, const BoardRings& rings,
                           const char* caption, const AimMapMarks& marks)
{
    BITMAP* const target = picture.get();
    drawnCount = 0;
    if (!target)
        return;
    // A grid with no cells, or with fewer values than its size calls for, cannot be sampled. The
    // picture then turns all coldest, no regions are recorded and the range of the render before
    // stays.
    if (grid.w <= 0 || grid.h <= 0 || grid.values.size() < static_cast<size_t>(grid.w) * grid.h) {
        clear_to_color(target, ramp[0]);
        return;
    }
    // The marks' default of 0 and 0 takes the other branch, which measures the range inside the
    // double's outer edge.
    if (marks.low < marks.high) {
        rampLow = marks.low;
        rampHigh = marks.high;
    } else {
        boardRange(grid, rings.radius[5], rampLow, rampHigh);
    }
    for (int py = 0; py < side; ++py) {
        // Scales by whole numbers, so grid and picture may differ in size: with 240 rows and a
        // side of 480, pixel rows 0 and 1 show row 0 and pixel row 479 shows row 239. As py stays
        // below side, row stays below grid.h; the 64-bit product cannot overflow.
        const int row = static_cast<int>(static_cast<int64_t>(py) * grid.h / side);
        for (int px = 0; px < side; ++px) {
            const int column = static_cast<int>(static_cast<int64_t>(px) * grid.w / side);
            putpixel(target, px, py, colourOf(grid.at(column, row)));
        }
    }
    drawWires(rings);
    // The grouping's arrow starts at the best aim, so it is drawn before the marker, whose cross
    // then stays on top.
    if (marks.grouping)
        drawGrouping(grid, *marks.grouping);
    drawMarker(toPixel(grid.bestX), toPixel(grid.bestY));
    if (marks.cornerScale)
        drawCornerScale();
    if (caption)
        drawCaption(caption);
}

void AimMapPicture::note(int x, int y, int w, int h)
{
    // Boxes past the array's end are dropped. A full render records 25 at most: 20 sector numbers,
    // 3 for the scale and 2 caption lines.
    if (drawnCount < MOST_REGIONS)
        drawn[drawnCount++] = {x, y, w, h};
}

void AimMapPicture::drawCaption(const char* caption)
{
    BITMAP* const target = picture.get();
    const int black = makecol(0, 0, 0);
    const int white = makecol(255, 255, 255);
    const int h = text_height(smallFont);
    // Two short lines fit the corner under the numbers where one long one would not.
    const char* feed = std::strchr(caption, '\n');
    char first[64];
    // The first line is cut to 63 bytes to leave room for its terminator; the second is used
    // straight from the caption.
    const size_t firstLength =
        std::min(sizeof first - 1, feed ? static_cast<size_t>(feed - caption) : std::strlen(caption));
    std::memcpy(first, caption, firstLength);
    first[firstLength] = '\0';
    const char* lines[2] = {first, feed ? feed + 1 : nullptr};
    // The block is placed upwards from the bottom edge. With a font 8 pixels high and a side of
    // 480, two lines start at 454 and 464, and a single one at 464.
    int y = side - 6 - (feed ? 2 : 1) * (h + 2);
    for (const char* text : lines) {
        if (!text)
            continue;
        textout_ex(target, smallFont, text, 7, y + 1, black, -1);
        textout_ex(target, smallFont, text, 6, y, white, -1);
        // The extra pixel each way takes in the black shadow drawn one pixel right and down.
        note(6, y, text_length(smallFont, text) + 1, h + 1);
        y += h + 2;
    }
}

void AimMapPicture::drawWires(const BoardRings& rings)
{
    BITMAP* const target = picture.get();
    const int radius = side >> 1;
    // Mid grey stands out both on the cold dark blue and on the hot pale yellow.
    const int wire = makecol(128, 128, 128);
    const double cf = radius;
    for (double r : rings.radius)
        circle(target, radius, radius, static_cast<int>(r * cf), wire);
    // Sector borders from the outer bull to the double ring, and the numbers outside it.
    const int h = text_height(smallFont);
    for (int k = 0; k < 20; ++k) {
        // Sector k is centred on 18 * k degrees, so its border lies 9 degrees further: 9 for k =
        // 0, 27 for k = 1. Angles start at the right and run clockwise, as y grows downwards, and
        // sectorValues has to follow that order.
        const double border = (9 + 18 * k) * PI / 180.0;
        const double r0 = rings.radius[1] * cf;
        const double r1 = rings.radius[5] * cf;
        line(target, radius + static_cast<int>(r0 * std::cos(border)),
             radius + static_cast<int>(r0 * std::sin(border)),
             radius + static_cast<int>(r1 * std::cos(border)),
             radius + static_cast<int>(r1 * std::sin(border)), wire);
        const double middle = 18 * k * PI / 180.0;
        const double rn = (rings.radius[5] + 0.03) * cf;
        char number[4];
        std::snprintf(number, sizeof number, "%d", sectorValues[k]);
        const int w = text_length(smallFont, number);
        // Kept inside the picture: at the sides a wide font would reach past its edge.
        const int x = std::clamp(radius + static_cast<int>(rn * std::cos(middle)) - w / 2, 0,
                                 std::max(0, side - w));
        // std::clamp needs an upper bound no lower than its lower one, so the max covers a picture
        // smaller than the number.
        const int y = std::clamp(radius + static_cast<int>(rn * std::sin(middle)) - h / 2, 0,
                                 std::max(0, side - h));
        textout_ex(target, smallFont, number, x, y, wire, -1);
        note(x, y, w, h);
    }
}

void AimMapPicture::drawMarker(int x, int y)
{
    BITMAP* const target = picture.get();
    const int black = makecol(0, 0, 0);
    const int cyan = markerColour();
    // A side of 480 gives arms of 12 pixels; small pictures keep at least 4.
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

void AimMapPicture::drawGrouping(const ExpectedScoreGrid& grid, const ScatterEstimate& grouping)
{
    BITMAP* const target = picture.get();
    const int white = makecol(255, 255, 255);
    double major = 0.0;
    double minor = 0.0;
    double angle = 0.0;
    AimMapReading::axes(grouping, major, minor, angle);
    // The ellipse is centred where the darts land when the best point is aimed at, not on the aim
    // itself.
    const double cx = grid.bestX + grouping.biasX();
    const double cy = grid.bestY + grouping.biasY();
    int lastX = 0;
    int lastY = 0;
    // The first pass only sets the starting point, and the last returns to it, which closes the
    // outline.
    for (int i = 0; i <= ELLIPSE_STEPS; ++i) {
        const double t = 2.0 * PI * i / ELLIPSE_STEPS;
        const double u = major * std::cos(t);
        const double v = minor * std::sin(t);
        // The point (u, v) on the ellipse's own axes is turned by the major axis's angle and then
        // moved to the centre.
        const int x = toPixel(static_cast<float>(cx + u * std::cos(angle) - v * std::sin(angle)));
        const int y = toPixel(static_cast<float>(cy + u * std::sin(angle) + v * std::cos(angle)));
        if (i > 0)
            boldLine(target, lastX, lastY, x, y, white);
        lastX = x;
        lastY = y;
    }
    // The bias: from the point aimed at to where the darts land on average, with a head.
    const int x0 = toPixel(grid.bestX);
    const int y0 = toPixel(grid.bestY);
    const int x1 = toPixel(static_cast<float>(cx));
    const int y1 = toPixel(static_cast<float>(cy));
    const double length = std::hypot(x1 - x0, y1 - y0);
    // So short an arrow would vanish under the marker, whose arms are longer than this.
    if (length < 3.0)
        return;
    boldLine(target, x0, y0, x1, y1, white);
    // The head grows with the picture, 8 pixels at a side of 480, but takes no more than half the
    // arrow: one of 10 pixels gets a head of 5.
    const double head = std::min(length / 2.0, std::max(6.0, side / 60.0));
    const double dir = std::atan2(y1 - y0, x1 - x0);
    // The wings point 153 degrees away from the arrow's direction, so they trail back 27 degrees
    // off the shaft on either side.
    for (double wing : {dir + PI * 0.85, dir - PI * 0.85})
        boldLine(target, x1, y1, x1 + static_cast<int>(std::lround(head * std::cos(wing))),
                 y1 + static_cast<int>(std::lround(head * std::sin(wing))), white);
}

void AimMapPicture::drawCornerScale()
{
    BITMAP* const target = picture.get();
    // Bottom right, outside the numbers ring at every size: a bar hottest at the top.
    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    const int h = text_height(smallFont);
    // At a side of 480 the bar is 60 pixels high. The minimum of 40 also keeps the division by
    // barH - 1 below from meeting zero.
    const int barH = std::max(40, side / 8);
    const int barW = std::max(6, side / 60);
    const int x1 = side - 6;
    const int x0 = x1 - barW;
    const int top = side - 6 - barH;
    for (int y = 0; y < barH; ++y) {
        // The top row gets exactly rampHigh and the bottom row exactly rampLow, so the bar's ends
        // match the two numbers.
        const float v = rampHigh - (rampHigh - rampLow) * static_cast<float>(y) /
                                       static_cast<float>(barH - 1);
        hline(target, x0, top + y, x1, colourOf(v));
    }
    rect(target, x0 - 1, top - 1, x1 + 1, top + barH, black);
    // rect draws both of its corners, so the frame is x1 - x0 + 3 wide and barH + 2 high.
    note(x0 - 1, top - 1, x1 - x0 + 3, barH + 2);
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rampHigh));
    // Each number is measured first so that it ends 4 pixels left of the bar, whatever its digits.
    const int tx = x0 - 4 - text_length(smallFont, text);
    textout_ex(target, smallFont, text, tx + 1, top + 1, black, -1);
    textout_ex(target, smallFont, text, tx, top, white, -1);
    note(tx, top, text_length(smallFont, text) + 1, h + 1);
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rampLow));
    const int lx = x0 - 4 - text_length(smallFont, text);
    textout_ex(target, smallFont, text, lx + 1, top + barH - h + 1, black, -1);
    textout_ex(target, smallFont, text, lx, top + barH - h, white, -1);
    note(lx, top + barH - h, text_length(smallFont, text) + 1, h + 1);
}
