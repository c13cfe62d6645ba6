#include "caller/caller.h"

#include "hud/sound.h"

namespace {

int ticksOf(int milliseconds, int fps)
{
    return (milliseconds * fps + 999) / 1000;
}

// A caller draws breath after the dart's sound before calling it.
int breathTicks(int fps)
{
    return fps / 4;
}

}  // namespace

Caller::Caller(CalledGame game, const char* fileName) : game(game), voice_(fileName)
{
    if (voice_.loaded())
        prepareRequireCalls();
}

void Caller::ticked(const TurnView& view)
{
    ++now;
    fps = view.fps;
    // Whatever the last tick's play started: with a turn just over, its last dart's sounds.
    const int dartSounds = takeLongestStartedSound();
    if (awaitingDartSounds) {
        awaitingDartSounds = false;
        turnDue = now + ticksOf(dartSounds, fps) + breathTicks(fps);
    }
    if (requireAsked) {
        requireAsked = false;
        requireWords = requireCall(view.scores[view.currentPlayer & 1], view.rules, game);
        if (requireWords.count > 0)
            requireDue = now;
    }
    if (turnDue >= 0 && now >= turnDue) {
        say(turnWords);
        turnDue = -1;
    }
    // Never over the turn's call: after it, with a breath between.
    if (requireDue >= 0 && turnDue < 0 && !awaitingDartSounds && now >= requireDue &&
        now >= quietAt + breathTicks(fps)) {
        say(requireWords);
        requireDue = -1;
    }
}

void Caller::say(CallWords& words)
{
    quietAt = now + ticksOf(voice_.say(words), fps);
    words = CallWords();
}

void Caller::gameStarted(const X01Rules& rules)
{
    (void)rules;
    tally = TurnTally();
    thrown = 0;
}

void Caller::turnStarted(int player)
{
    (void)player;
    tally = TurnTally();
    thrown = 0;
    requireAsked = voice_.loaded();
}

void Caller::dartThrown(const DartEvent& dart)
{
    tally.add(dart);
    if (thrown < 3)
        turnDarts[thrown++] = dart;
}

void Caller::dartTakenBack(int player)
{
    (void)player;
    if (thrown == 0)
        return;
    --thrown;
    tally = TurnTally();
    for (int i = 0; i < thrown; ++i)
        tally.add(turnDarts[i]);
}

void Caller::turnEnded(int player)
{
    (void)player;
    // What the turn required is no news once it is over.
    requireDue = -1;
    requireAsked = false;
    turnWords = turnCall(tally, game);
    tally = TurnTally();
    thrown = 0;
    awaitingDartSounds = voice_.loaded() && turnWords.count > 0;
    if (awaitingDartSounds)
        turnDue = -1;
}
