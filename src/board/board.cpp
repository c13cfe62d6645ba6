/*
 * Paints a square dartboard into a bitmap, scores landing points against the rims, and stamps a
 * mark for each landing that touches the bitmap. The constructor loads or makes the pictures,
 * copies the rims and paints once; make runs it and turns a missing board or mark bitmap into a
 * Failure. A hit is scored from its coordinates and the rims, not from pixels, then sounded, then
 * marked. Marks and repaints share one counter, changes, which revision hands out.
 */
#include "board/board.h"

#include <allegro.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "hud/sound.h"
#include "loading/file_guard.h"
#include "rules/scoring.h"
#include "settings/settings.h"

namespace {

const int MARK_SIZE = 11;

// A length of `percent` percent of the radius in pixels, worked out in single precision.
int ringLength(int percent, float cf)
{
    return static_cast<int>(static_cast<float>(percent) * cf * 0.01f);
}

int thudFrequency()
{
    // Runs from 975 to 1024, around the 1000 given to the ring sounds, so repeated thuds differ
    // slightly.
    return 975 + std::rand() % 50;
}

}  // namespace

// The temporary Settings lives until the delegated constructor returns, long enough for its rims
// to be copied into the board.
Board::Board(int size) : Board(size, Settings().rims) {}

Board::Board(int size, const int rims[6])
{
    bitmap.reset(size > 0 ? create_bitmap(size, size) : nullptr);
    image.reset(loadPicture("board.tga"));
    mark.reset(loadPicture("mark.tga"));
    if (!mark) {
        mark.reset(create_bitmap(MARK_SIZE, MARK_SIZE));
        if (mark) {
            // The mask colour keeps the square around the dot transparent.
            clear_to_color(mark.get(), makecol(255, 0, 255));
            circlefill(mark.get(), 5, 5, 5, makecol(0, 255, 0));
        }
    }
    for (int i = 0; i < 6; ++i)
        this->rims[i] = rims[i];
    // Must follow the copy above, because paint reads the rims to place rings and wires.
    repaint();
}

Result<std::unique_ptr<Board>> Board::make(int size, const int rims[6])
{
    if (size <= 0)
        return Failure{"a board needs a side of at least one pixel"};
    const Failure noMemory{"not enough memory to paint the board"};
    try {
        auto board = std::make_unique<Board>(size, rims);
        if (!board->bitmap || !board->mark)
            return noMemory;
        return board;
    } catch (const std::bad_alloc&) {
        return noMemory;
    }
}

void Board::draw(BITMAP* target)
{
    if (!bitmap || !target)
        return;
    blit(bitmap.get(), target, 0, 0, static_cast<int>(x), static_cast<int>(y), bitmap->w,
         bitmap->h);
}

int Board::radius() const
{
    return bitmap ? bitmap->w >> 1 : 0;
}

int Board::hit(int x, int y, int& multiplier)
{
    const Landing landing = hit(x, y);
    multiplier = landing.multiplier;
    return landing.points;
}

Landing Board::hit(int x, int y)
{
    const Landing landing = scoreLanding(x, y, radius(), rims);

    playSample(SND_THUD, thudFrequency());
    // The ring's sound comes on top of the thud; a miss gets a second thud at a newly drawn
    // frequency.
    switch (landing.ring) {
    case Ring::Bull:
        playSample(SND_BULL, 1000);
        break;
    case Ring::OuterBull:
        playSample(SND_OUTER_BULL, 1000);
        break;
    case Ring::Triple:
        playSample(SND_TRIPLE, 1000);
        break;
    case Ring::Miss:
        playSample(SND_THUD, thudFrequency());
        break;
    case Ring::Double:
        playSample(SND_DOUBLE, 1000);
        break;
    case Ring::Single:
        break;
    }
    drawMark(x, y);
    return landing;
}

void Board::drawMark(int x, int y)
{
    if (!bitmap || !mark)
        return;
    // Widened before subtracting, so an x near INT_MIN cannot overflow. With an 11 pixel mark, x =
    // 100 gives left = 95 and covers 95 to 105.
    const int64_t left = static_cast<int64_t>(x) - mark->w / 2;
    const int64_t top = static_cast<int64_t>(y) - mark->h / 2;
    // Clipping by hand first keeps far-off coordinates out of the library's int arithmetic.
    if (left >= bitmap->w || top >= bitmap->h || left + mark->w <= 0 || top + mark->h <= 0)
        return;
    draw_sprite(bitmap.get(), mark.get(), static_cast<int>(left), static_cast<int>(top));
    ++changes;
}

void Board::polarPoint(float degrees, float centre, int percent, float& outX, float& outY)
{
    // Degrees to radians. Bitmap y grows downwards, so angles turn clockwise from the right: 90
    // degrees, centre 200 and 50 percent give about (200, 300).
    const float t = degrees * 0.01745328f;
    const float length = static_cast<float>(percent) * centre * 0.01f;
    outX = static_cast<float>(centre + length * std::cos(static_cast<double>(t)));
    outY = static_cast<float>(centre + length * std::sin(static_cast<double>(t)));
}

void Board::repaint()
{
    if (!bitmap)
        return;
    ++changes;
    // Painted afresh rather than restored from a kept clean copy: a repaint comes once a
    // turn, and the copy would hold a whole board's memory (4.4 MiB at 1080 pixels) all game.
    paint();
}

void Board::paint()
{
    if (image) {
        stretch_blit(image.get(), bitmap.get(), 0, 0, image->w, image->h, 0, 0, bitmap->w,
                     bitmap->h);
        return;
    }

    BITMAP* const canvas = bitmap.get();
    const int background = makecol(0, 16, 32);
    const int black = makecol(0, 0, 0);
    const int red = makecol(255, 0, 0);
    const int yellow = makecol(255, 255, 0);
    const int white = makecol(255, 255, 255);

    const int radius = canvas->w >> 1;
    const float cf = static_cast<float>(radius);
    float px = 0.0f;
    float py = 0.0f;

    clear_to_color(canvas, background);
    circlefill(canvas, radius, radius, radius, black);

    // The wires run on the sector borders and a little past the double ring.
    for (int k = 0; k < 20; ++k) {
        // Borders lie at 9, 27, 45 degrees and so on, midway between the numbers at multiples of
        // 18.
        polarPoint(static_cast<float>(9 + 18 * k), cf, rims[5] + 2, px, py);
        line(canvas, radius, radius, static_cast<int>(px), static_cast<int>(py), yellow);
    }

    // Each smaller disc covers the middle of the one before, and together they hide where the
    // wires meet; the red one, a percent smaller, leaves a yellow rim.
    circlefill(canvas, radius, radius, ringLength(rims[1], cf), yellow);
    circlefill(canvas, radius, radius, ringLength(rims[1] - 1, cf), red);
    circlefill(canvas, radius, radius, ringLength(rims[0], cf), black);
    for (int i = 2; i < 6; ++i)
        circle(canvas, radius, radius, ringLength(rims[i], cf), yellow);

    // Numbers stand half their height above the point, in whole pixels.
    const int halfHeight = text_height(font) / 2;
    // Halfway between neighbouring rims, in percent, so the fill starts inside a band: rims of 60
    // and 64 give 62.
    const int seeds[4] = {(rims[1] + rims[2]) / 2, (rims[2] + rims[3]) / 2, (rims[3] + rims[4]) / 2,
                          (rims[4] + rims[5]) / 2};
    for (int j = 0; j < 20; ++j) {
        polarPoint(static_cast<float>(18 * j), cf, rims[5] + 3, px, py);
        const float textTop = py - static_cast<float>(halfHeight);
        textprintf_centre_ex(canvas, font, static_cast<int>(px), static_cast<int>(textTop), white,
                             -1, "%d", sectorValues[j]);

        // Each pass fills the next sector clockwise, so the last one reaches the first.
        const float fillAngle = static_cast<float>(18 * (j + 1));
        for (int band = 0; band < 4; ++band) {
            polarPoint(fillAngle, cf, seeds[band], px, py);
            // Neighbouring sectors and neighbouring bands get opposite colours; 20 being even, the
            // last sector also differs from the first.
            const bool redBand = (j + band) % 2 == 0;
            // Spreads over the connected black area and stops at the yellow wires and circles,
            // which must therefore be drawn first.
            floodfill(canvas, static_cast<int>(px), static_cast<int>(py), redBand ? red : black);
        }
    }
}
