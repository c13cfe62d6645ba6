#pragma once

#include <string>

#include "match/hud_overlay.h"
#include "rules/x01.h"

class CheckoutAdvisor;

// Shows in the HUD's free area how the player to throw can finish with the darts left
// ("T20 T20 D20", "D16"), what to leave when nothing finishes this turn ("leave 32"), or
// under double in before they have started, the double to start with. The advisor is asked
// only when the thrower's state changes, so a frame draws a kept string.
class CheckoutHintOverlay : public HudOverlay {
public:
    // The advisor outlives the overlay; the double-in tables are built here, at start-up,
    // rather than in the first frame.
    explicit CheckoutHintOverlay(const CheckoutAdvisor& advisor);

    // Its label and route, or the route alone in its short form.
    HudWant want(int width, FONT* text) const override;
    void drawHud(BITMAP* target, const HudArea& area, const TurnView& view) override;

    // The route for this view ("" for none), worked out afresh only when it changed.
    const std::string& hint(const TurnView& view);
    // What the hint is for: "Checkout", "Set up" for a leave, or before a double-in start,
    // "Start on".
    const char* label() const;

private:
    // What the hint depends on; -1 darts for a view without a dart to throw.
    struct Key {
        int player = -1;
        int remaining = -1;
        int dartsLeft = -1;
        X01Rules rules;
        bool operator==(const Key& o) const
        {
            return player == o.player && remaining == o.remaining && dartsLeft == o.dartsLeft &&
                   rules.maxPoints == o.rules.maxPoints && rules.doubleIn == o.rules.doubleIn &&
                   rules.doubleOut == o.rules.doubleOut;
        }
    };

    const CheckoutAdvisor& advisor;
    Key shownFor;
    bool computed = false;
    bool startHint = false;
    bool leaveHint = false;
    std::string text;
};
