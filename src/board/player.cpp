/*
 * Holds one player's darts and score and leaves the judging of a dart to applyDart.
 */
#include "board/player.h"

#include "hud/sound.h"
#include "rules/x01.h"

Player::Player(const X01Rules& rules) : rules(&rules)
{
    reset();
}

void Player::reset()
{
    dartCount = 0;
    remaining = rules->maxPoints;
    // No score is saved until a turn's first dart.
    turnStart = -1;
}

void Player::startTurn()
{
    dartCount = 3;
}

void Player::useDart()
{
    --dartCount;
}

int Player::dartsLeft() const
{
    return dartCount;
}

int Player::score() const
{
    return remaining;
}

bool Player::applyThrow(int points, int multiplier)
{
    // The rules work on a copy, and all three values are taken back, bust or not.
    X01State state{dartCount, remaining, turnStart};
    const bool bust = applyDart(state, *rules, points, multiplier);
    if (bust)
        playSample(SND_BUST, 1000);
    dartCount = state.dartCount;
    remaining = state.remaining;
    turnStart = state.turnStart;
    return bust;
}
