#pragma once

#include "match/input_source.h"
#include "opponent/hand_layout.h"

// The player on the other computer, as this game's input: each dart it let go there is
// thrown here through the same pad, from the dart in the holder to the pad point that maps
// to its release point, so that both games score the same board pixel. Between darts it
// gives the other's pointer with the buttons up, which takes no dart. It plays on while
// this side's menu is shown.
class RemoteHand : public InputSource {
public:
    static constexpr int MOST_PENDING = 64;

    explicit RemoteHand(const HandLayout& layout);

    PointerInput pointer(const TurnView& view) override;
    bool playsUnderMenu() const override { return true; }

    // A dart let go at (x, y) board radii, to throw when its turn comes. False when
    // MOST_PENDING are waiting already (a match never gets that far ahead).
    bool push(double x, double y);
    // The other's pointer, in this screen's pixels, as last heard.
    void show(int x, int y, int buttons);
    PointerInput shown() const { return seen; }
    int pending() const { return count; }

private:
    struct Release {
        double x = 0.0;
        double y = 0.0;
    };

    HandLayout layout;
    Release queue[MOST_PENDING];
    int head = 0;
    int count = 0;
    PointerInput seen;
};
