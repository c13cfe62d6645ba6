/*
 * Reads Allegro's mouse variables afresh at each call, whatever the turn looks like.
 */
#include "app/mouse_input.h"

#include <allegro.h>

PointerInput MouseInput::pointer(const TurnView& view)
{
    (void)view;
    return current();
}

PointerInput MouseInput::current()
{
    return PointerInput{mouse_x, mouse_y, mouse_b};
}
