#pragma once

struct BITMAP;

// Base of every drawn scene element. Subclasses truncate x and y toward zero
// wherever they draw at them or compare them with the pointer.
class Object {
public:
    Object() = default;
    Object(int x, int y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}
    virtual ~Object() = default;

    virtual void draw(BITMAP* target);
    virtual void update();

    float x = 0.0f;
    float y = 0.0f;
};
