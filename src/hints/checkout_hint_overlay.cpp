#include "hints/checkout_hint_overlay.h"

#include <allegro.h>

#include "strategy/checkout_advisor.h"
#include "strategy/checkout_planner.h"
#include "strategy/plan_state.h"

namespace {

const int MARGIN = 6;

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

const std::string& CheckoutHintOverlay::hint(const TurnView& view)
{
    Key key;
    key.player = view.currentPlayer;
    key.remaining = view.scores[view.currentPlayer & 1];
    key.dartsLeft = dartToThrow(view) ? view.dartsLeft : -1;
    key.rules = view.rules;
    if (computed && key == shownFor)
        return text;
    shownFor = key;
    computed = true;

    PlanState state;
    state.remaining = key.remaining;
    state.dartsLeft = key.dartsLeft;
    state.turnStart = view.turnStart;
    state.rules = view.rules;
    startHint = !state.started();
    if (key.dartsLeft > 0 && key.remaining > 0)
        text = advisor.hint(state);
    else
        text.clear();
    leaveHint = text.rfind("leave ", 0) == 0;
    return text;
}

const char* CheckoutHintOverlay::label() const
{
    return startHint ? "Start on" : leaveHint ? "Set up" : "Checkout";
}

void CheckoutHintOverlay::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    const std::string& route = hint(view);
    if (route.empty())
        return;
    const int x = area.x + MARGIN;
    const int y = area.y + MARGIN;
    textout_ex(target, font, label(), x, y, makecol(255, 255, 255), -1);
    textout_ex(target, font, route.c_str(), x + 8, y + text_height(font) + 2, makecol(0, 255, 0),
               -1);
}
