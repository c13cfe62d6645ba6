#include "board/player.h"

#include "hud/sound.h"
#include "rules/x01.h"
#include "settings/settings.h"

Player::Player()
{
    reset();
}

void Player::reset()
{
    dartCount = 0;
    remaining = settings.maxPoints;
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

void Player::applyThrow(int points, int multiplier)
{
    X01State state{dartCount, remaining, turnStart};
    const X01Rules rules{settings.maxPoints, settings.doubleIn != 0, settings.doubleOut != 0};
    if (applyDart(state, rules, points, multiplier))
        playSample(SND_BUST, 1000);
    dartCount = state.dartCount;
    remaining = state.remaining;
    turnStart = state.turnStart;
}
