#include "icon_painter.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "board/board.h"
#include "rules/scoring.h"
#include "settings/settings.h"

namespace {

// The board is painted this large and averaged down: its wires and numbers are drawn one
// pixel wide and eight high, so at this size they shade the small icons instead of
// breaking up their rings.
const int PAINTED_SIZE = 1024;

// Below this size the twenty sectors run together into a dark red blur, so the smallest icon
// is the board simplified: ten sectors, the bull, a wire and the black rim, in the board's colours.
const int SIMPLIFIED_BELOW = 24;

RgbaImage paintSimplified(int size)
{
    const int sub = 16;
    const float radius = size / 2.0f;
    RgbaImage icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum[3] = {0, 0, 0};
            int inside = 0;
            for (int j = 0; j < sub; ++j) {
                for (int i = 0; i < sub; ++i) {
                    const float dx = (x + (i + 0.5f) / sub - radius) / radius;
                    const float dy = (y + (j + 0.5f) / sub - radius) / radius;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d > 1.0f)
                        continue;
                    // A red sector straight up, where the board's 20 is red.
                    const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f + 360.0f + 18.0f;
                    const bool redSector = static_cast<int>(angle / 36.0f) % 2 == 1;
                    int r = 0, g = 0, b = 0;
                    if (d < 0.17f)
                        r = 255;
                    else if (d < 0.3f)
                        r = g = 255;
                    else if (d < 0.78f && redSector)
                        r = 255;
                    else if (d >= 0.78f && d < 0.88f)
                        r = g = 255;
                    sum[0] += r;
                    sum[1] += g;
                    sum[2] += b;
                    ++inside;
                }
            }
            uint8_t* p = icon.at(x, y);
            if (inside == 0)
                continue;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(sum[k] / inside + 0.5f);
            p[3] = static_cast<uint8_t>((inside * 255 + sub * sub / 2) / (sub * sub));
        }
    }
    return icon;
}

}  // namespace

IconPainter::IconPainter() = default;

RgbaImage IconPainter::paint(int size) const
{
    if (size < SIMPLIFIED_BELOW)
        return paintSimplified(size);
    const int oversample = PAINTED_SIZE / size;
    const int big = size * oversample;
    const Settings standard;
    Result<std::unique_ptr<Board>> made = Board::make(big, standard.rims);
    if (!made.ok())
        throw std::runtime_error(made.error() + " for the icon");
    const std::unique_ptr<Board> board = std::move(made).value();
    BITMAP* bmp = board->bitmap.get();
    const float radius = static_cast<float>(big / 2);

    RgbaImage icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sum[3] = {0, 0, 0};
            int inside = 0;
            for (int j = 0; j < oversample; ++j) {
                for (int i = 0; i < oversample; ++i) {
                    const int sx = x * oversample + i;
                    const int sy = y * oversample + j;
                    const float dx = sx + 0.5f - radius;
                    const float dy = sy + 0.5f - radius;
                    // The board's background square stays outside the icon.
                    if (dx * dx + dy * dy > radius * radius)
                        continue;
                    const int c = getpixel(bmp, sx, sy);
                    sum[0] += getr32(c);
                    sum[1] += getg32(c);
                    sum[2] += getb32(c);
                    ++inside;
                }
            }
            uint8_t* p = icon.at(x, y);
            if (inside == 0)
                continue;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>((sum[k] + inside / 2) / inside);
            p[3] = static_cast<uint8_t>((inside * 255 + oversample * oversample / 2) /
                                        (oversample * oversample));
        }
    }
    return icon;
}

std::string IconPainter::svg() const
{
    // Board units: the radius is 100, as the rims are percentages of it.
    const Settings standard;
    const int* rims = standard.rims;
    const char* const red = "#ff0000";
    const char* const black = "#000000";
    const char* const yellow = "#ffff00";
    char buf[256];
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"-100 -100 200 200\">\n"
                      "  <title>Tarvelin</title>\n";
    std::snprintf(buf, sizeof buf, "  <circle r=\"100\" fill=\"%s\"/>\n", black);
    out += buf;

    // Sector k is centred at 18k degrees clockwise from the right, as on the board; its
    // bands alternate red and black, and neighbouring sectors start with the other colour.
    auto point = [](float degrees, float r, float& px, float& py) {
        const float t = degrees * 3.14159265f / 180.0f;
        px = r * std::cos(t);
        py = r * std::sin(t);
    };
    for (int k = 0; k < 20; ++k) {
        const float from = 18.0f * k - 9.0f;
        const float to = from + 18.0f;
        for (int band = 0; band < 4; ++band) {
            const bool redBand = (k + 19 + band) % 2 == 0;
            const float inner = static_cast<float>(rims[band + 1]);
            const float outer = static_cast<float>(rims[band + 2]);
            float x0, y0, x1, y1, x2, y2, x3, y3;
            point(from, outer, x0, y0);
            point(to, outer, x1, y1);
            point(to, inner, x2, y2);
            point(from, inner, x3, y3);
            std::snprintf(buf, sizeof buf,
                          "  <path fill=\"%s\" d=\"M%.3f %.3fA%g %g 0 0 1 %.3f %.3fL%.3f %.3fA%g "
                          "%g 0 0 0 %.3f %.3fZ\"/>\n",
                          redBand ? red : black, x0, y0, outer, outer, x1, y1, x2, y2, inner, inner,
                          x3, y3);
            out += buf;
        }
    }
    // Wires: the sector borders, a little past the double ring, and the rings.
    out += "  <g stroke=\"" + std::string(yellow) + "\" stroke-width=\"0.8\" fill=\"none\">\n";
    for (int k = 0; k < 20; ++k) {
        float x, y;
        point(9.0f + 18.0f * k, static_cast<float>(rims[5] + 2), x, y);
        std::snprintf(buf, sizeof buf, "    <line x1=\"0\" y1=\"0\" x2=\"%.3f\" y2=\"%.3f\"/>\n", x,
                      y);
        out += buf;
    }
    for (int i = 2; i < 6; ++i) {
        std::snprintf(buf, sizeof buf, "    <circle r=\"%d\"/>\n", rims[i]);
        out += buf;
    }
    out += "  </g>\n";
    std::snprintf(buf, sizeof buf,
                  "  <circle r=\"%d\" fill=\"%s\"/>\n  <circle r=\"%d\" fill=\"%s\"/>\n  <circle "
                  "r=\"%d\" fill=\"%s\"/>\n",
                  rims[1], yellow, rims[1] - 1, red, rims[0], black);
    out += buf;
    out += "</svg>\n";
    return out;
}
