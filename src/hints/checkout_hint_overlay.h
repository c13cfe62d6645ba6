#pragma once

#include <string>

#include "match/hud_overlay_of.h"
#include "rules/x01.h"

class CheckoutAdvisor;

// Shows in the HUD's free area how the player to throw can finish with the darts left
// ("T20 T20 D20", "D16"), what to leave when nothing finishes this turn ("leave 32"), or
// under double in before they have started, the double to start with. The advisor is asked
// only when the thrower's state changes, so a frame draws a kept string.
// What the hint depends on: the thrower's state and the rules; -1 darts for a view
// without a dart to throw.
struct CheckoutShown {
    int player = -1;
    int remaining = -1;
    int dartsLeft = -1;
    int turnStart = -1;
    int maxPoints = 0;
    int doubleIn = 0;
    int doubleOut = 0;
};

class CheckoutHintOverlay : public HudOverlayOf<CheckoutShown> {
public:
    // The advisor outlives the overlay; the double-in tables are built here, at start-up,
    // rather than in the first frame.
    explicit CheckoutHintOverlay(const CheckoutAdvisor& advisor);

    // Its label and route, or the route alone in its short form.
    HudWant want(int width, FONT* text) const override;
    CheckoutShown shows(const TurnView& view) const override;

    // The route for this view ("" for none), worked out afresh only when it changed.
    const std::string& hint(const TurnView& view) { return hint(shows(view)); }
    const std::string& hint(const CheckoutShown& shows);
    // What the hint is for: "Checkout", "Set up" for a leave, or before a double-in start,
    // "Start on".
    const char* label() const;

protected:
    void drawShown(BITMAP* target, const HudArea& area, const CheckoutShown& shows) override;
    long wantKey(const CheckoutShown& shows) const override
    {
        (void)shows;
        return 0;
    }

private:
    const CheckoutAdvisor& advisor;
    CheckoutShown shownFor;
    bool computed = false;
    bool startHint = false;
    bool leaveHint = false;
    std::string text;
};
