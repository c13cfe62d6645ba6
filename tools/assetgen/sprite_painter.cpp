#include "sprite_painter.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "paint_kit.h"
#include "text_rasterizer.h"

namespace {

BITMAP* newBitmap(int w, int h)
{
    BITMAP* bmp = create_bitmap_ex(32, w, h);
    if (!bmp)
        throw std::runtime_error("out of memory");
    return bmp;
}

bool isMask(BITMAP* bmp, int x, int y)
{
    return getpixel(bmp, x, y) == toPixel(bmp, maskColour());
}

// Surrounds every painted pixel with a dark rim so the sprite reads on any background.
void outline(BITMAP* bmp, Colour rim)
{
    BITMAP* copy = newBitmap(bmp->w, bmp->h);
    blit(bmp, copy, 0, 0, 0, 0, bmp->w, bmp->h);
    for (int y = 0; y < bmp->h; ++y) {
        for (int x = 0; x < bmp->w; ++x) {
            if (!isMask(copy, x, y))
                continue;
            const bool touches =
                (x > 0 && !isMask(copy, x - 1, y)) || (x + 1 < bmp->w && !isMask(copy, x + 1, y)) ||
                (y > 0 && !isMask(copy, x, y - 1)) || (y + 1 < bmp->h && !isMask(copy, x, y + 1));
            if (touches)
                putpixel(bmp, x, y, toPixel(bmp, rim));
        }
    }
    destroy_bitmap(copy);
}

// Light falls from the upper left: a cylinder of the given half width is brightest
// a little left of its axis.
Colour shadeRound(Colour base, int dx, int half)
{
    const float u = half > 0 ? static_cast<float>(dx) / (half + 0.5f) : 0.0f;
    const float light = 1.0f - 0.9f * (u + 0.35f) * (u + 0.35f);
    if (light >= 0.0f)
        return mix(base, Colour{255, 255, 255}, std::min(light, 1.0f) * 0.55f);
    return mix(base, Colour{0, 0, 0}, std::min(-light, 1.0f) * 0.6f);
}

}  // namespace

BITMAP* paintDart()
{
    // 15 x 47 leaves a pixel on each side for the rim; the pivot (7, 23) sits on the barrel.
    const int w = 15;
    const int h = 47;
    const int cx = w / 2;
    BITMAP* bmp = newBitmap(w, h);
    clear_to_color(bmp, toPixel(bmp, maskColour()));

    const Colour steel{196, 202, 214};
    const Colour tungsten{120, 126, 140};
    const Colour groove{58, 60, 70};
    const Colour shaft{36, 36, 44};
    const Colour flight{226, 48, 38};
    const Colour flightEdge{255, 214, 64};

    for (int row = 0; row < 45; ++row) {
        const int y = row + 1;
        int half = 0;
        Colour base = steel;
        if (row < 2) {
            half = 0;
        } else if (row < 10) {
            half = 1;
        } else if (row == 10 || row == 22) {
            half = 2;
            base = tungsten;
        } else if (row < 22) {
            half = 3;
            base = (row % 3 == 1) ? groove : tungsten;
        } else if (row < 29) {
            half = 1;
            base = shaft;
        } else {
            // The flights open from the shaft into a kite and end square.
            half = std::min(6, 2 + (row - 29) / 2);
            base = flight;
        }
        for (int dx = -half; dx <= half; ++dx) {
            Colour c = shadeRound(base, dx, half);
            if (row >= 29) {
                // Flat vanes: a stripe along the outer edge, the stem down the middle.
                c = (dx == 0) ? shaft : (std::abs(dx) == half && half >= 4) ? flightEdge : base;
                if (row >= 43)
                    c = (dx == 0) ? shaft : flightEdge;
            }
            putpixel(bmp, cx + dx, y, toPixel(bmp, c));
        }
    }
    outline(bmp, Colour{16, 16, 20});
    return bmp;
}

BITMAP* paintCursor()
{
    const int w = 13;
    const int h = 20;
    BITMAP* bmp = newBitmap(w, h);
    clear_to_color(bmp, toPixel(bmp, maskColour()));
    // Arrow with a notched tail; the tip is the pixel (0, 0).
    int points[] = {0, 0, 0, 16, 4, 12, 7, 18, 10, 17, 7, 11, 12, 11};
    polygon(bmp, 7, points, toPixel(bmp, Colour{1, 1, 1}));
    // Inner pixels get a warm gradient, the boundary a dark edge.
    BITMAP* shape = newBitmap(w, h);
    blit(bmp, shape, 0, 0, 0, 0, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isMask(shape, x, y))
                continue;
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            for (int j = -1; j <= 1 && !edge; ++j)
                for (int i = -1; i <= 1 && !edge; ++i)
                    edge = isMask(shape, x + i, y + j);
            const Colour fill = mix(Colour{255, 248, 214}, Colour{250, 170, 40}, y / (h - 1.0f));
            putpixel(bmp, x, y, toPixel(bmp, edge ? Colour{20, 14, 8} : fill));
        }
    }
    destroy_bitmap(shape);
    return bmp;
}

BITMAP* paintMark()
{
    const int size = 11;
    BITMAP* bmp = newBitmap(size, size);
    clear_to_color(bmp, toPixel(bmp, maskColour()));
    const float c = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - c;
            const float dy = y - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 5.3f)
                continue;
            Colour col = d > 4.2f ? Colour{0, 96, 24} : Colour{40, 220, 70};
            // A glint up and to the left makes the mark look like a raised pin head.
            const float gx = dx + 1.6f;
            const float gy = dy + 1.6f;
            if (d <= 4.2f && gx * gx + gy * gy < 2.5f)
                col = Colour{190, 255, 190};
            putpixel(bmp, x, y, toPixel(bmp, col));
        }
    }
    return bmp;
}

BITMAP* paintHolder(int w, int h, const int wellX[3], int wellY, TextRasterizer& text)
{
    BITMAP* bmp = newBitmap(w, h);
    // Corners stay black like the empty screen around the rack.
    clear_to_color(bmp, toPixel(bmp, Colour{0, 0, 0}));

    const Colour woodTop{122, 74, 40};
    const Colour woodBottom{70, 38, 18};
    BITMAP* wood = newBitmap(w, h);
    verticalGradient(wood, 0, 0, w, h, woodTop, woodBottom);
    // Grain: gentle stripes that wander, the same on every run.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float grain = std::sin(y * 0.9f + std::sin(x * 0.05f + y * 0.13f) * 2.2f);
            const Colour c = fromPixel(wood, getpixel(wood, x, y));
            putpixel(wood, x, y, toPixel(wood, mix(c, Colour{40, 20, 8}, 0.12f + grain * 0.08f)));
        }
    }
    // Rounded panel.
    const int r = 8;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int qx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
            const int qy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
            if (qx * qx + qy * qy <= r * r)
                putpixel(bmp, x, y, getpixel(wood, x, y));
        }
    }
    destroy_bitmap(wood);
    bevel(bmp, r, 0, w - 2 * r, h, Colour{170, 116, 70}, Colour{40, 20, 8});

    for (int k = 0; k < 3; ++k) {
        const float x = static_cast<float>(wellX[k]);
        const float y = static_cast<float>(wellY);
        // Brass ring, its shadow, then the dark felt well in which the dart lies.
        softEllipse(bmp, x + 1, y + 1, 25.5f, 25.5f, Colour{30, 16, 6});
        softEllipse(bmp, x, y, 25.0f, 25.0f, Colour{214, 170, 72});
        softEllipse(bmp, x + 0.6f, y + 0.6f, 23.2f, 23.2f, Colour{120, 88, 30});
        softEllipse(bmp, x, y, 22.5f, 22.5f, Colour{18, 30, 26});
        softEllipse(bmp, x + 1.5f, y + 1.5f, 20.5f, 20.5f, Colour{30, 48, 42});
    }

    // The rack is also where a throw begins, so it says how.
    drawTextCentred(bmp, text, "drag a dart onto the pad", 10, w / 2, h - 7, w - 2 * r,
                    Colour{238, 206, 150});
    return bmp;
}
