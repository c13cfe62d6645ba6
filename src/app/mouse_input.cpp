/*
 * Answers with the pointer last stored by set, whatever the view holds.
 */
#include "app/mouse_input.h"

PointerInput MouseInput::pointer(const TurnView& view)
{
    (void)view;
    return now;
}
