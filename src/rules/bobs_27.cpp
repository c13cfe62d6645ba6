/*
 * Keeps the score of a game with one double to aim at per round and the bull in the last. A hit
 * adds the target's value at once, while misses cost it once, when a turn ends without a hit. The
 * score can end the game only at the end of a turn.
 */
#include "rules/bobs_27.h"

#include "rules/x01.h"

// Rounds count from 0, so round 4 is double 5, worth 10.
int Bobs27::doubleValue(int round)
{
    return round >= ROUNDS - 1 ? 50 : 2 * (round + 1);
}

void Bobs27::reset()
{
    const long revision = revision_ + 1;
    *this = Bobs27{};
    revision_ = revision;
}

SoloDart Bobs27::throwDart(const Landing& landing)
{
    SoloDart dart;
    dart.scoreBefore = dart.scoreAfter = score_;
    if (over_)
        return dart;
    ++darts_;
    ++revision_;
    const bool bullRound = round_ == ROUNDS - 1;
    dart.hit = bullRound ? landing.ring == Ring::Bull
                         : landing.ring == Ring::Double && landing.sector == round_ + 1;
    if (dart.hit) {
        score_ += doubleValue(round_);
        hitInRound_ = true;
    }
    if (++dartInRound_ == DARTS_PER_TURN) {
        if (!hitInRound_)
            score_ -= doubleValue(round_);
        dart.turnOver = true;
        over_ = score_ <= 0 || round_ == ROUNDS - 1;
        // A finished game keeps its round_, so view still shows the round it ended in.
        if (!over_)
            ++round_;
        dartInRound_ = 0;
        hitInRound_ = false;
    }
    dart.ended = over_;
    dart.scoreAfter = score_;
    return dart;
}

SoloView Bobs27::view() const
{
    SoloView v;
    v.target = round_ >= ROUNDS - 1 ? 25 : round_ + 1;
    v.round = round_ + 1;
    v.rounds = ROUNDS;
    v.score = score_;
    v.darts = darts_;
    v.over = over_;
    v.result = score_;
    return v;
}

bool Bobs27::copyFrom(const SoloGame& other)
{
    const auto* same = dynamic_cast<const Bobs27*>(&other);
    if (!same)
        return false;
    *this = *same;
    return true;
}
