/*
 * Answers from the catch-up hand while darts are pending there; otherwise reads the mouse, clears
 * its buttons unless the session is playing, then sends and returns that same input.
 */
#include "online/local_hand.h"

#include "online/online_session.h"

LocalHand::LocalHand(InputSource& mouse, OnlineSession& session, int screenH,
                     const HandLayout& layout)
    : mouse(mouse),
      session(session),
      screenH(screenH),
      again(layout)
{
}

PointerInput LocalHand::pointer(const TurnView& view)
{
    if (again.pending() > 0)
        return again.pointer(view);
    PointerInput input = mouse.pointer(view);
    if (!session.playing())
        input.buttons = 0;
    session.sendPointer(input, screenH);
    return input;
}
