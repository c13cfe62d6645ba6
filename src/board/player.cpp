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
    turnStart = -1;
}

void Player::startTurn()
{
    ::startTurn(*this);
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
    const bool bust = applyDart(*this, *rules, points, multiplier);
    if (bust)
        playSample(SND_BUST, 1000);
    return bust;
}

DartOutcome Player::throwDart(int points, int multiplier)
{
    const DartOutcome outcome = ::throwDart(*this, *rules, points, multiplier);
    if (outcome.bust)
        playSample(SND_BUST, 1000);
    return outcome;
}
