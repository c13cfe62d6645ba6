#pragma once

#include "match/input_source.h"
#include "online/remote_hand.h"
#include "opponent/hand_layout.h"

class OnlineSession;

// The person at this screen in an online match: their own pointer, which the other side
// watches, with the buttons held up while there is no one to play against (before the
// other has come, or while it is away), so that no dart is thrown into the void. In a match
// resumed here it first throws again, through the pad, this side's darts of the match so
// far, as the host sent them.
class LocalHand : public InputSource {
public:
    // `mouse` gives the pointer; `screenH` is the window's height, the pointer's unit on
    // the wire. Neither is owned.
    LocalHand(InputSource& mouse, OnlineSession& session, int screenH, const HandLayout& layout);

    PointerInput pointer(const TurnView& view) override;
    // Where the darts to throw again go.
    RemoteHand& catchUp() { return again; }

private:
    InputSource& mouse;
    OnlineSession& session;
    int screenH;
    RemoteHand again;
};
