#pragma once

#include "caller/call_words.h"
#include "caller/caller_voice.h"
#include "caller/turn_call.h"
#include "match/match_observer.h"

// The caller, as in televised darts: at the end of each turn it calls the total, "no score"
// or "game shot", once the turn's last dart has been heard; when the player to throw next
// can finish, "you require N" follows as their turn starts. Calls wait in the caller for
// their tick; nothing is loaded or allocated after it is made.
class Caller : public MatchObserver {
public:
    Caller(CalledGame game, const char* fileName = "caller.dat");

    void ticked(const TurnView& view) override;
    void gameStarted(const X01Rules& rules) override;
    void turnStarted(int player) override;
    void dartThrown(const DartEvent& dart) override;
    void dartTakenBack(int player) override;
    void turnEnded(int player) override;

    const CallerVoice& voice() const { return voice_; }

private:
    void say(CallWords& words);

    CalledGame game;
    CallerVoice voice_;
    TurnTally tally;
    // The turn's darts, so that a dart taken back leaves the tally as before it.
    DartEvent turnDarts[3];
    int thrown = 0;
    int now = 0;  // ticks seen
    int fps = 50;
    CallWords turnWords;
    bool awaitingDartSounds = false;
    int turnDue = -1;  // the tick the turn's call is said at, -1 while none waits
    bool requireAsked = false;
    CallWords requireWords;
    int requireDue = -1;
    int quietAt = -1000000;  // the tick the last call said ends at
};
