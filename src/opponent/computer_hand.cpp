#include "opponent/computer_hand.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/pad_mapping.h"
#include "strategy/normal_error.h"

namespace {

const double HAND_FAR_OFF = 2.0;  // board radii from the centre

// Slow at both ends, like a hand that starts and stops.
double easeInOut(double u)
{
    return u * u * (3.0 - 2.0 * u);
}

int ticksFor(double seconds, int fps)
{
    return std::max(1, static_cast<int>(std::lround(seconds * fps)));
}

}  // namespace

ComputerHand::ComputerHand(const HandLayout& layout, AimFunction planner, double sigma,
                           std::mt19937 random)
    : layout(layout),
      planner(std::move(planner)),
      sigma(sigma),
      random(random)
{
    // Where a person's mouse would be after a throw: over the pad.
    current.x = layout.padX + layout.padSize / 2;
    current.y = layout.padY + layout.padSize / 2;
}

PointerInput ComputerHand::pointer(const TurnView& view)
{
    // Only play ticks move the hand; anything else finds it as it was.
    if (view.phase != Phase::Waiting && view.phase != Phase::DartInHand)
        return current;

    const bool holding =
        (step == Step::Grab && tick > 0) || step == Step::Carry || step == Step::Flight;
    if (view.phase == Phase::DartInHand && !holding) {
        // A dart in hand with the button up (a hand that takes over mid-throw): over the
        // pad that throws it at once.
        if (!letGo) {
            planRelease(view);
            startStep(Step::Let, 0);
            letGo = true;
        }
        current = PointerInput{releaseX, releaseY, 0};
        return current;
    }
    // After a release any play tick is a new dart, even with as many darts left as before
    // (a bust ends the turn, and the next one starts with three again). A press that took
    // no dart (no window at all), or a dart that the game took away, is fetched again.
    if (step == Step::Let || view.currentPlayer != dartPlayer || view.dartsLeft != dartCount ||
        (holding && view.phase != Phase::DartInHand))
        startDart(view);

    switch (step) {
    case Step::Pause:
        current.buttons = 0;
        break;
    case Step::Reach: {
        const double u = easeInOut((tick + 1.0) / stepTicks);
        moveTo(fromX + (restX - fromX) * u, fromY + (restY - fromY) * u);
        current.buttons = 0;
        break;
    }
    case Step::Grab:
        if (tick == 0)
            planRelease(view);
        current = PointerInput{restX, restY, 1};
        break;
    case Step::Carry: {
        // Speeding up from the holder towards the pad.
        const double u = (tick + 1.0) / stepTicks;
        double x = 0.0;
        double y = 0.0;
        pathPoint(crossing * u * u, x, y);
        moveTo(x, y);
        keepInHolderArea();
        current.buttons = 1;
        break;
    }
    case Step::Flight:
        if (tick == 0) {
            // The view's window is before this tick's count: after the k-th tick out of the
            // holder (from 1) it is throwTicks - k, and a release must leave it above 0.
            const int budget = view.throwTicks - 1 - HAND_WINDOW_MARGIN;
            stepTicks = std::max(1, std::min(stepTicks, budget));
        }
        if (tick + 1 >= stepTicks) {
            current = PointerInput{releaseX, releaseY, 0};
            letGo = true;
        } else {
            const double v = (tick + 1.0) / stepTicks;
            double x = 0.0;
            double y = 0.0;
            pathPoint(crossing + (1.0 - crossing) * (1.0 - (1.0 - v) * (1.0 - v)), x, y);
            moveTo(x, y);
            current.buttons = 1;
        }
        break;
    case Step::Let:
        current.buttons = 0;
        break;
    }

    if (step != Step::Let && ++tick >= stepTicks)
        nextStep();
    return current;
}

void ComputerHand::startDart(const TurnView& view)
{
    dartPlayer = view.currentPlayer;
    dartCount = view.dartsLeft;
    letGo = false;
    fps = std::max(1, view.fps);
    const int index = std::min(std::max(view.dartsLeft - 1, 0), 2);
    restX = layout.restX[index];
    restY = layout.restY[index];
    startStep(Step::Pause, ticksFor(HAND_PAUSE_SECONDS, fps));
}

void ComputerHand::startStep(Step next, int ticks)
{
    step = next;
    tick = 0;
    stepTicks = ticks;
    if (next == Step::Reach) {
        fromX = current.x;
        fromY = current.y;
    }
}

void ComputerHand::nextStep()
{
    switch (step) {
    case Step::Pause:
        startStep(Step::Reach, ticksFor(HAND_REACH_SECONDS, fps));
        break;
    case Step::Reach:
        startStep(Step::Grab, ticksFor(HAND_GRAB_SECONDS, fps));
        break;
    case Step::Grab:
        startStep(Step::Carry, ticksFor(HAND_CARRY_SECONDS, fps));
        break;
    case Step::Carry:
        startStep(Step::Flight, ticksFor(HAND_FLIGHT_SECONDS, fps));
        break;
    case Step::Flight:
    case Step::Let:
        startStep(Step::Let, 0);
        break;
    }
}

void ComputerHand::planRelease(const TurnView& view)
{
    const TargetPoint aim = planner ? planner(view) : TargetPoint{};
    // In board radii, one sigma wide: the same draws, in the same order, as every thrower's.
    const Point2 error = NormalError::circular(1.0).draw(random);
    const double errorX = error.x;
    const double errorY = error.y;
    // The error is added in board radii before the pad's mapping, so the hand misses by
    // the same share of the board at every window size. Beyond two radii every landing is
    // an equal miss, and the pointer need not go farther.
    const double landX = std::min(std::max(aim.x + sigma * errorX, -HAND_FAR_OFF), HAND_FAR_OFF);
    const double landY = std::min(std::max(aim.y + sigma * errorY, -HAND_FAR_OFF), HAND_FAR_OFF);
    const int radius = layout.boardSize >> 1;
    // The pad counts a release up to and including its right and bottom edges. Left and
    // above it any point is a release; in wide modes the pad reaches above the screen, and
    // a dart that flies that high is let go there too, so it lands as on any other screen.
    const int size = layout.padSize;
    releaseX = layout.padX +
               nearestPadOffset(radius + landX * radius, layout.boardSize, size, -2 * size, size);
    releaseY = layout.padY +
               nearestPadOffset(radius + landY * radius, layout.boardSize, size, -2 * size, size);

    // The path is monotone in y, so it crosses the holder area's top row once, where
    // (1 - s)^2 (restY - top) = s^2 (top - releaseY).
    const double below = restY - (layout.padY + layout.padSize);
    const double above = (layout.padY + layout.padSize) - releaseY;
    if (below <= 0.0)
        crossing = 0.0;
    else if (above <= 0.0)
        crossing = 1.0;
    else
        crossing = std::sqrt(below) / (std::sqrt(below) + std::sqrt(above));
}

void ComputerHand::pathPoint(double s, double& x, double& y) const
{
    // A quadratic curve from the resting dart towards the holder's top row below the
    // release point, bending up onto the pad.
    const double controlX = std::max(releaseX, layout.padX);
    const double controlY = layout.padY + layout.padSize;
    const double a = (1.0 - s) * (1.0 - s);
    const double b = 2.0 * s * (1.0 - s);
    const double c = s * s;
    x = a * restX + b * controlX + c * releaseX;
    y = a * restY + b * controlY + c * releaseY;
}

void ComputerHand::moveTo(double x, double y)
{
    current.x = std::min(std::max(static_cast<int>(std::lround(x)), 0), layout.screenW - 1);
    current.y = std::min(std::max(static_cast<int>(std::lround(y)), 0), layout.screenH - 1);
}

void ComputerHand::keepInHolderArea()
{
    current.x = std::max(current.x, layout.padX);
    current.y = std::max(current.y, layout.padY + layout.padSize);
}
