#pragma once

#include <random>

#include "match/input_source.h"
#include "opponent/aim_function.h"
#include "opponent/hand_layout.h"

// How long each move of the hand takes; ticks are these times fps, at least one.
const double HAND_PAUSE_SECONDS = 0.25;   // still, before reaching for the next dart
const double HAND_REACH_SECONDS = 0.2;    // to the dart in the holder, button up
const double HAND_GRAB_SECONDS = 0.06;    // button down on the dart
const double HAND_CARRY_SECONDS = 0.2;    // within the holder area, to below the release point
const double HAND_FLIGHT_SECONDS = 0.12;  // out of the holder onto the pad, if the window allows
// Ticks kept in hand beyond the release, so a late tick cannot turn it into a timeout.
const int HAND_WINDOW_MARGIN = 1;

// The computer's mouse: for the player it throws for, it takes the dart in hand from the
// holder, carries it up onto the pad along a smooth path and lets go over the pad point
// that maps to its aim plus a normal error of `sigma` board radii. It keeps the button
// down in the holder area (which keeps the throw window full) until it is below the
// release point, then leaves it and lets go before the window runs out, counted from
// the view's throwTicks as the tick begins (HAND_WINDOW_MARGIN covers a view taken one
// step later). Time passes only in calls to pointer(), one per play tick; views outside
// play (menu, pause, game over) leave the hand as it was.
class ComputerHand : public InputSource {
public:
    ComputerHand(const HandLayout& layout, AimFunction planner, double sigma, std::mt19937 random);

    PointerInput pointer(const TurnView& view) override;

private:
    enum class Step { Pause, Reach, Grab, Carry, Flight, Let };

    void startDart(const TurnView& view);
    void startStep(Step next, int ticks);
    void planRelease(const TurnView& view);
    // Two independent standard normal numbers from the generator (Box-Muller, so the
    // sequence is the same with every standard library).
    void nextStep();
    void moveTo(double x, double y);
    void keepInHolderArea();
    // The point of the path from the resting dart to the release point at s in [0, 1].
    void pathPoint(double s, double& x, double& y) const;

    HandLayout layout;
    AimFunction planner;
    double sigma;
    std::mt19937 random;

    PointerInput current;
    Step step = Step::Let;
    int tick = 0;         // ticks done in the step
    int stepTicks = 0;    // its length
    int dartPlayer = -1;  // the dart this is for: the thrower and the darts left then
    int dartCount = -1;
    double fromX = 0.0;  // where the reach started
    double fromY = 0.0;
    int restX = 0;  // the dart picked up
    int restY = 0;
    int releaseX = 0;
    int releaseY = 0;
    double crossing = 0.0;  // the path parameter where it leaves the holder area
    int fps = 50;
    bool letGo = false;  // the dart of this cycle has been let go
};
