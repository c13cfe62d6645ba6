/*
 * Plays a series of checkout attempts on top of the X01 dart step. The member throwDart passes
 * each dart to the X01 rules, then starts a new attempt, a new visit or neither. startAttempt is
 * also where the game ends, when another attempt is due after the last.
 */
#include "rules/one_two_one.h"

#include <algorithm>

void OneTwoOne::reset()
{
    // Carried across the assignment, which would otherwise put the revision back to 0.
    const long revision = revision_ + 1;
    *this = OneTwoOne{};
    revision_ = revision;
}

void OneTwoOne::startAttempt(int target)
{
    // The last attempt's target stays in view once the game is over.
    if (attempt_ == ATTEMPTS) {
        over_ = true;
        return;
    }
    ++attempt_;
    target_ = target;
    visit_ = 1;
    state_ = X01State{DARTS_PER_TURN, target, -1};
}

SoloDart OneTwoOne::throwDart(const Landing& landing)
{
    SoloDart dart;
    dart.scoreBefore = dart.scoreAfter = state_.remaining;
    if (over_)
        return dart;
    ++darts_;
    ++revision_;
    const DartOutcome outcome = ::throwDart(state_, rules(), landing.points, landing.multiplier);
    dart.scoreAfter = outcome.scoreAfter;
    dart.bust = outcome.bust;
    dart.hit = outcome.won;
    dart.turnOver = outcome.turnOver;
    if (outcome.won) {
        // Recorded before startAttempt overwrites target_: finishing 121 makes best_ 121 and the
        // next target 122.
        best_ = std::max(best_, target_);
        startAttempt(target_ + 1);
    } else if (outcome.turnOver && ++visit_ > VISITS) {
        startAttempt(START);
    } else if (outcome.turnOver) {
        startTurn(state_);
    }
    dart.ended = over_;
    return dart;
}

SoloView OneTwoOne::view() const
{
    SoloView v;
    v.target = target_;
    v.round = attempt_;
    v.rounds = ATTEMPTS;
    v.score = state_.remaining;
    v.darts = darts_;
    v.best = best_;
    v.over = over_;
    v.result = best_;
    return v;
}

bool OneTwoOne::copyFrom(const SoloGame& other)
{
    const auto* same = dynamic_cast<const OneTwoOne*>(&other);
    if (!same)
        return false;
    *this = *same;
    return true;
}
