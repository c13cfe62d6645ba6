#pragma once

#include "loading/owned.h"
#include "result/status.h"
#include "scene/object.h"

// The sprite shared by all darts; owned by this module.
extern BitmapPtr dartSprite;

// Loads "dart.tga" or draws the substitute cross; fails when neither gives a sprite.
Status loadDartSprite();
void freeDartSprite();

// One dart: rests in the holder, follows the pointer while in hand and spins as it moves.
class Dart : public Object {
public:
    Dart() = default;

    // x, y is where the sprite's centre is drawn.
    void draw(BITMAP* target) override;
    void moveTo(int newX, int newY);
    void setHome(int newHomeX, int newHomeY);
    void reset();

    int homeX = 0;
    int homeY = 0;
    int angle = 0;  // 256ths of a full turn, 0..255
};
