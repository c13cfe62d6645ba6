/*
 * Plays 1 to 20 and then the bull, one dart at a time. step_ alone holds the progress: throwDart
 * moves it on by at most one per dart, and the target, the score and the end follow from it.
 */
#include "rules/around_the_clock.h"

#include "rules/x01.h"

void AroundTheClock::reset()
{
    // The fresh game assigned below would bring its own revision_, so the next number is kept
    // aside and put back.
    const long revision = revision_ + 1;
    *this = AroundTheClock{};
    revision_ = revision;
}

int AroundTheClock::aimedAt() const
{
    if (step_ > BULL_STEP)
        return 0;
    return step_ == BULL_STEP ? 25 : step_ + 1;
}

SoloDart AroundTheClock::throwDart(const Landing& landing)
{
    SoloDart dart;
    dart.scoreBefore = dart.scoreAfter = aimedAt();
    if (step_ > BULL_STEP)
        return dart;
    ++darts_;
    ++revision_;
    const bool bull = landing.ring == Ring::Bull || landing.ring == Ring::OuterBull;
    const bool number = landing.ring == Ring::Single || landing.ring == Ring::Double ||
                        landing.ring == Ring::Triple;
    dart.hit = step_ == BULL_STEP ? bull : number && landing.sector == step_ + 1;
    if (dart.hit)
        ++step_;
    dart.ended = step_ > BULL_STEP;
    dart.scoreAfter = aimedAt();
    dart.turnOver = dart.ended || darts_ % DARTS_PER_TURN == 0;
    return dart;
}

SoloView AroundTheClock::view() const
{
    SoloView v;
    v.target = aimedAt();
    v.round = darts_ / DARTS_PER_TURN + 1;
    v.score = aimedAt();
    v.darts = darts_;
    v.over = step_ > BULL_STEP;
    v.result = darts_;
    // Rounds up instead: at three darts a turn, a game won with dart 6 ends in round 2, not 3.
    if (v.over)
        v.round = (darts_ + DARTS_PER_TURN - 1) / DARTS_PER_TURN;
    return v;
}

bool AroundTheClock::copyFrom(const SoloGame& other)
{
    const auto* same = dynamic_cast<const AroundTheClock*>(&other);
    if (!same)
        return false;
    *this = *same;
    return true;
}
