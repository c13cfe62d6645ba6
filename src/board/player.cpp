#include "board/player.h"

#include "hud/sound.h"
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
    if (remaining - points < 0) {
        dartCount = 0;
        playSample(SND_BUST, 1000);
        // On the turn's first dart nothing has been counted yet, so there is nothing to undo.
        if (turnStart != -1) {
            remaining = turnStart;
            turnStart = -1;
        }
        return;
    }

    if (turnStart == -1)
        turnStart = remaining;

    const bool waitingForDouble =
        settings.doubleIn != 0 && remaining == settings.maxPoints && multiplier != 2;
    if (!waitingForDouble)
        remaining -= points;

    // Nothing can finish from 1, and zero counts only when reached with a double.
    if (settings.doubleOut != 0 && ((remaining == 0 && multiplier != 2) || remaining == 1)) {
        playSample(SND_BUST, 1000);
        remaining = turnStart;
        dartCount = 0;
    }

    if (dartCount == 0)
        turnStart = -1;
}
