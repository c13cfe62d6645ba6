#pragma once

#include <cstdint>

#include "match/match_observer.h"

// A running hash of everything the match has done: every game's rules, every dart as the
// rules took it, every turn's end and win. Two games that played the same match hold the
// same value, and one dart scored differently anywhere changes it for good.
class LockstepHash : public MatchObserver {
public:
    void matchStarted(const MatchFormat& format) override;
    void gameStarted(const X01Rules& rules) override;
    void dartThrown(const DartEvent& dart) override;
    void turnEnded(int player) override;
    void gameWon(int player) override;
    void matchWon(int player) override;

    std::uint64_t value() const { return hash; }
    // Turns ended in this match so far.
    std::uint32_t turns() const { return turnCount; }
    // Darts thrown in this match so far.
    std::uint32_t darts() const { return dartCount; }

private:
    void mix(std::int64_t value);

    std::uint64_t hash = 14695981039346656037ULL;
    std::uint32_t turnCount = 0;
    std::uint32_t dartCount = 0;
};
