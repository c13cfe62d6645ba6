#pragma once

#include "match/input_source.h"

class OnlineSession;

// The person at this screen in an online match: their own pointer, which the other side
// watches, with the buttons held up while there is no one to play against (before the
// other has come, or while it is away), so that no dart is thrown into the void.
class LocalHand : public InputSource {
public:
    // `mouse` gives the pointer; `screenH` is the window's height, the pointer's unit on
    // the wire. Neither is owned.
    LocalHand(InputSource& mouse, OnlineSession& session, int screenH);

    PointerInput pointer(const TurnView& view) override;

private:
    InputSource& mouse;
    OnlineSession& session;
    int screenH;
};
