#include "online/local_hand.h"

#include "online/online_session.h"

LocalHand::LocalHand(InputSource& mouse, OnlineSession& session, int screenH)
    : mouse(mouse), session(session), screenH(screenH)
{
}

PointerInput LocalHand::pointer(const TurnView& view)
{
    PointerInput input = mouse.pointer(view);
    if (!session.playing())
        input.buttons = 0;
    session.sendPointer(input, screenH);
    return input;
}
