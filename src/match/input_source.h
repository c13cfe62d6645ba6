#pragma once

#include "engine/pointer_input.h"
#include "engine/turn_view.h"

// Gives the pointer for one tick of play. The turn flow asks the source of the player to
// throw once per play tick (never while the menu is shown or the game is over), so a
// source that animates counts its own time in these calls.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual PointerInput pointer(const TurnView& view) = 0;
    // A source that is not the person at this screen (a player on another computer) goes on
    // throwing while the menu is shown here: the menu pauses only this side's display. It is
    // then asked in menu ticks too, with the play phase under the menu in view.playPhase.
    virtual bool playsUnderMenu() const { return false; }
};
