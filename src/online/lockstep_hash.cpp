/*
 * Folds each match event into one 64-bit value, number by number, so both the contents and the
 * order of events count. Each kind of event starts with its own tag, 1 to 6: without it a turn
 * ended and a game won by the same player would mix alike.
 */
#include "online/lockstep_hash.h"

void LockstepHash::mix(std::int64_t value)
{
    // FNV-1a over the value's eight bytes: the same on every machine.
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ULL;
    }
}

// Starting over from a fresh object also clears both counters, so an earlier match leaves no
// trace.
void LockstepHash::matchStarted(const MatchFormat& format)
{
    *this = LockstepHash();
    mix(1);
    mix(format.legs);
    mix(format.sets);
}

void LockstepHash::gameStarted(const X01Rules& rules)
{
    mix(2);
    mix(rules.maxPoints);
    mix(rules.doubleIn ? 1 : 0);
    mix(rules.doubleOut ? 1 : 0);
}

void LockstepHash::dartThrown(const DartEvent& dart)
{
    ++dartCount;
    mix(3);
    mix(dart.player);
    mix(dart.turn);
    mix(dart.dart);
    mix(dart.landing.points);
    mix(dart.landing.multiplier);
    mix(dart.scoreBefore);
    mix(dart.scoreAfter);
    mix(dart.bust ? 1 : 0);
    mix(dart.won ? 1 : 0);
}

void LockstepHash::turnEnded(int player)
{
    ++turnCount;
    mix(4);
    mix(player);
}

void LockstepHash::gameWon(int player)
{
    mix(5);
    mix(player);
}

void LockstepHash::matchWon(int player)
{
    mix(6);
    mix(player);
}
