/*
 * Leaves the scoring of a dart to X01Player, plays the bust sound when that reports a bust, and
 * passes the result on unchanged.
 */
#include "board/player.h"

#include "hud/sound.h"
#include "rules/x01.h"

bool Player::applyThrow(int points, int multiplier)
{
    const bool bust = X01Player::applyThrow(points, multiplier);
    if (bust)
        playSample(SND_BUST, 1000);
    return bust;
}

DartOutcome Player::throwDart(int points, int multiplier)
{
    const DartOutcome outcome = X01Player::throwDart(points, multiplier);
    if (outcome.bust)
        playSample(SND_BUST, 1000);
    return outcome;
}
