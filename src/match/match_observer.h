#pragma once

#include "engine/dart_event.h"
#include "engine/match_format.h"
#include "engine/turn_view.h"
#include "rules/x01.h"

// Told of the course of a game by the turn flow, between frames and in order. Every
// operation has an empty default, so an observer overrides only what it needs.
class MatchObserver {
public:
    virtual ~MatchObserver() = default;
    // Once per logic tick, in every phase (menu and game over too), before the tick's play.
    virtual void ticked(const TurnView& view) { (void)view; }
    // A new match of this format, before its first game (a game is a leg of it).
    virtual void matchStarted(const MatchFormat& format) { (void)format; }
    // A new game with these rules; the first game too.
    virtual void gameStarted(const X01Rules& rules) { (void)rules; }
    // The player's next turn begins: the first of a game too, right after gameStarted.
    virtual void turnStarted(int player) { (void)player; }
    virtual void dartThrown(const DartEvent& dart) { (void)dart; }
    // The last dart told of `player` is taken back: it was never thrown. Only within a turn
    // that is not over.
    virtual void dartTakenBack(int player) { (void)player; }
    // The player's turn is over (third dart, bust or win): a whole turn to keep.
    virtual void turnEnded(int player) { (void)player; }
    virtual void gameWon(int player) { (void)player; }
    // A game played alone is over with this result (see ScoringGame::result): told after
    // its last dart, before that turn's end and the gameWon that follow.
    virtual void soloGameEnded(int result) { (void)result; }
    // The match is won, right after its last game.
    virtual void matchWon(int player) { (void)player; }
};
