/*
 * Supplies empty defaults, so subclasses override only what they need.
 */
#include "scene/object.h"

void Object::draw(BITMAP*) {}

void Object::update() {}
