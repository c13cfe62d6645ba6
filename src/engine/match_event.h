#pragma once

#include "engine/dart_event.h"
#include "engine/match_format.h"
#include "rules/x01.h"

// What the match engine did in a call, in the order it did it; the game turns each into the
// observers' calls, the darts' and the board's reset, the sounds and the result's frame.
enum class MatchEventKind {
    MatchStarted,   // format: a new match, before its first game
    LegStarted,     // a new game (leg) from the starting score: darts home, board without marks
    GameStarted,    // rules: the game's rules, for the observers; the first game has no LegStarted
    TurnStarted,    // player: three darts
    DartLanded,     // dart: a dart thrown, scored and applied
    Bust,           // player: that dart busted the turn
    TurnEnded,      // player: a whole turn to keep (third dart, bust or win)
    TurnPassed,     // player: the pause is over; darts home, board without marks, next thrower
    DartTakenBack,  // player, dart: the turn's last dart is no longer thrown; `dart` is its
                    // index in the holder
    SoloGameEnded,  // result: a game played alone is over
    GameWon,        // player: the leg's winner, as the described game counts a win
    LegWon,         // player: the leg goes to the match score
    SetWon,         // player: and with it a set
    MatchWon,       // player: and the match
    GameOver,       // the result shows until a key
    MenuOpened,     // Escape opened the menu after the tick's play
};

struct MatchEvent {
    MatchEventKind kind = MatchEventKind::GameOver;
    int player = 0;
    int result = 0;      // SoloGameEnded
    int dart = 0;        // DartTakenBack: the holder's dart that goes home
    DartEvent landed;    // DartLanded
    X01Rules rules;      // GameStarted
    MatchFormat format;  // MatchStarted
};
