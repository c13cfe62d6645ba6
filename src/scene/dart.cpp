/*
 * Loads the sprite that the darts share and draws each dart rotated about its centre.
 * loadDartSprite has to succeed before anything shows, since draw does nothing without a sprite.
 * moveTo changes position and spin together, and reset goes through it, so a dart returning home
 * turns as well.
 */
#include "scene/dart.h"

#include <allegro.h>

#include <cstdlib>

#include "loading/file_guard.h"

BitmapPtr dartSprite;

namespace {

const int SUBSTITUTE_SIDE = 16;
// Allegro's fixed-point angles divide a circle into 256 steps.
const int FULL_TURN = 256;

}  // namespace

Status loadDartSprite()
{
    dartSprite.reset(loadPicture("dart.tga"));
    if (!dartSprite) {
        dartSprite.reset(create_bitmap(SUBSTITUTE_SIDE, SUBSTITUTE_SIDE));
        if (BITMAP* const cross = dartSprite.get()) {
            // The mask colour around the cross keeps the board visible behind it.
            clear_to_color(cross, makecol(255, 0, 255));
            const int cyan = makecol(0, 255, 255);
            const int right = cross->w - 1;
            const int bottom = cross->h - 1;
            line(cross, 0, 0, right, bottom, cyan);
            line(cross, 0, bottom, right, 0, cyan);
        }
    }
    if (!dartSprite)
        return Failure{"not enough memory to draw the darts"};
    return Status();
}

void freeDartSprite()
{
    dartSprite.reset();
}

void Dart::draw(BITMAP* target)
{
    if (!dartSprite)
        return;
    pivot_sprite(target, dartSprite.get(), static_cast<int>(x), static_cast<int>(y),
                 dartSprite->w / 2, dartSprite->h / 2, itofix(angle));
}

void Dart::moveTo(int newX, int newY)
{
    // The distance is taken from the float position, so a dart at 12.5 moved to 15
    // turns by 2, not 3.
    const int d = static_cast<int>(static_cast<float>(newY) - y);
    // Only vertical travel turns the dart, and up and down turn it the same way. From angle 250, a
    // move of 10 gives 260, which wraps to 4.
    angle = (angle + std::abs(d) % FULL_TURN) % FULL_TURN;
    x = static_cast<float>(newX);
    y = static_cast<float>(newY);
}

void Dart::setHome(int newHomeX, int newHomeY)
{
    // The dart itself stays where it is until reset.
    homeX = newHomeX;
    homeY = newHomeY;
}

void Dart::reset()
{
    moveTo(homeX, homeY);
}
