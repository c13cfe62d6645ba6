/*
 * Turns a view of the turn into a short line of advice and draws it. shows() reduces the view to a
 * key of plain ints, and hint() answers from that key, keeping the text and two flags that label()
 * reads. Drawing therefore goes through hint() first and label() after it.
 */
#include "hints/checkout_hint_overlay.h"

#include <allegro.h>

#include <cstring>

#include "match/hud_text.h"

#include "strategy/checkout_advisor.h"
#include "strategy/checkout_planner.h"
#include "strategy/plan_state.h"

namespace {

// A route is at most three darts: as wide as this.
const char* const WIDEST_ROUTE = "T20 T20 D20";
// In pixels; given up when the widest route would no longer fit beside it.
const int ROUTE_INDENT = 8;

// Only a player with a dart still to throw in play is helped by a route: not in the
// pause after a turn, nor over the result.
bool dartToThrow(const TurnView& view)
{
    return view.dartsLeft > 0 &&
           (view.playPhase == Phase::Waiting || view.playPhase == Phase::DartInHand);
}

}  // namespace

CheckoutHintOverlay::CheckoutHintOverlay(const CheckoutAdvisor& advisor) : advisor(advisor)
{
    prepareGameCheckoutTables();
}

CheckoutShown CheckoutHintOverlay::shows(const TurnView& view) const
{
    CheckoutShown key;
    key.player = view.currentPlayer;
    // The mask keeps the index at 0 or 1, inside the two scores.
    key.remaining = view.scores[view.currentPlayer & 1];
    // In a pause with 2 darts left this is -1, so hint() clears the text without asking the
    // advisor.
    key.dartsLeft = dartToThrow(view) ? view.dartsLeft : -1;
    key.turnStart = view.turnStart;
    key.maxPoints = view.rules.maxPoints;
    key.doubleIn = view.rules.doubleIn ? 1 : 0;
    key.doubleOut = view.rules.doubleOut ? 1 : 0;
    return key;
}

const std::string& CheckoutHintOverlay::hint(const CheckoutShown& key)
{
    // Comparing bytes works because the key holds ints alone; a member that brought padding could
    // make equal keys differ.
    if (computed && std::memcmp(&key, &shownFor, sizeof key) == 0)
        return text;
    shownFor = key;
    computed = true;

    PlanState state;
    state.remaining = key.remaining;
    state.dartsLeft = key.dartsLeft;
    state.turnStart = key.turnStart;
    state.rules.maxPoints = key.maxPoints;
    state.rules.doubleIn = key.doubleIn != 0;
    state.rules.doubleOut = key.doubleOut != 0;
    startHint = !state.started();
    if (key.dartsLeft > 0 && key.remaining > 0)
        text = advisor.hint(state);
    else
        text.clear();
    // True only when the text begins with the word: "leave 32" gives position 0, "D16" gives npos.
    leaveHint = text.rfind("leave ", 0) == 0;
    return text;
}

const char* CheckoutHintOverlay::label() const
{
    return startHint ? "Start on" : leaveHint ? "Set up" : "Checkout";
}

HudWant CheckoutHintOverlay::want(int width, FONT* text) const
{
    (void)width;
    HudWant w;
    w.rank = HudRank::HINT;
    const int pitch = hudLinePitch(text);
    // One line for the label and one for the route; the least is the route alone.
    w.full = 2 * pitch;
    w.least = pitch;
    return w;
}

void CheckoutHintOverlay::drawShown(BITMAP* target, const HudArea& area,
                                    const CheckoutShown& shows)
{
    const std::string& route = hint(shows);
    if (route.empty())
        return;
    const int pitch = hudLinePitch(area.text);
    const HudPen green = hudPen(area.text, Ink::Green);
    if (area.h < 2 * pitch) {
        // The route says what it is for by itself: "leave 32", "D16".
        textout_ex(target, green.font, route.c_str(), area.x, area.y, green.colour, -1);
        return;
    }
    textout_ex(target, area.text, label(), area.x, area.y, hudWhite(area.text), -1);
    // If the widest route measures 80 pixels, an area 88 wide still indents by 8, and one of 87
    // starts at the edge.
    const int indent =
        text_length(area.text, WIDEST_ROUTE) + ROUTE_INDENT <= area.w ? ROUTE_INDENT : 0;
    textout_ex(target, green.font, route.c_str(), area.x + indent, area.y + pitch, green.colour,
               -1);
}
