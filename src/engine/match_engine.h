#pragma once

#include "engine/dartboard.h"
#include "engine/match_event.h"
#include "engine/match_event_buffer.h"
#include "engine/match_score.h"
#include "engine/pad_area.h"
#include "engine/play_input.h"
#include "engine/play_settings.h"
#include "engine/pointer_input.h"
#include "engine/scoring_game.h"
#include "engine/turn_flow.h"
#include "engine/turn_take_back.h"
#include "engine/turn_view.h"
#include "engine/x01_player.h"

class EngineSeam;

// The course of a match, pure: the phase and its countdowns, both players' X01 state, the
// turn's figures, the take-backs, the match's score and the other game. It is given one
// input a tick and tells what happened as events (events()), which the caller reads after
// each call; the board it throws at and the players it keeps are the caller's, so that the
// game's board and players make their sounds and marks where they always have.
class MatchEngine {
public:
    MatchEngine();
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    // The settings from now on; the rules are read by the players at every use.
    void configure(const PlaySettings& given);
    // The rules the players read, living as long as the engine.
    const X01Rules& rules() const { return playing.rules; }
    // Plays with these players in place of the engine's own; both read rules(). Not owned.
    void seat(X01Player& first, X01Player& second);
    // The board thrown at; not owned, and there must be one before a dart is thrown.
    void setBoard(Dartboard* target) { board = target; }
    // Where the pad is, which taking and aiming ask.
    void setPad(const PadArea& area) { pad = area; }
    // Plays this game in place of X01; null plays X01. Not owned.
    void setScoringGame(ScoringGame* game) { scoring = game; }
    // The match is played to this format from the next new game; the score starts afresh.
    void setFormat(const MatchFormat& format) { match = MatchScore(format); }
    // Practice: player 1 throws every turn at an unchanging score.
    void playPractice(bool practice = true) { turn.playPractice(practice); }

    // The first turn of a run, with the players as they stand: the match and its first game
    // begin.
    void begin();
    // A new match from the starting score.
    void newGame();
    // One tick of play: a dart taken, aimed, thrown, the pause run down, then a dart taken
    // back on Backspace (unless the game is over) and the menu opened on Escape.
    void tick(const PlayInput& input);
    // The play alone, without the keys: what a source that plays under the menu does.
    void playTick(const PointerInput& pointer);
    // Backspace with take-backs on: the turn's last dart as if it had not been thrown.
    void takeBackDart();
    // A turn whose end waited for the pause (its darts could still be taken back) ends now.
    void endPendingTurn();
    // The match is over with the player to throw its winner: play waits for a key.
    void gameOver();
    // Both players back to the starting score of the rules in force.
    void resetPlayers();
    void showMenu() { turn.showMenu(); }
    void hideMenu() { turn.hideMenu(); }

    // What the calls since the last clearEvents did, in order.
    const MatchEventBuffer& events() const { return happened; }
    void clearEvents() { happened.clear(); }

    // Where the play stands.
    TurnView view() const;
    const TurnFlow& flow() const { return turn; }
    const X01Player& player(int i) const { return *seats[i & 1]; }
    int currentPlayer() const { return thrower; }
    int points() const { return lastPoints; }
    int turnTotal() const { return total; }
    const MatchScore& matchScore() const { return match; }
    bool legOver() const { return legDone; }
    bool practice() const { return turn.practice(); }
    const ScoringGame* scoringGame() const { return scoring; }
    // The score the display shows for the player: X01's, or the other game's.
    int shownScore(int player) const;
    // The turn's darts still thrown, whose marks the board shows.
    const TurnTakeBack& takeBacks() const { return darts; }

private:
    // Tests set up positions that no play reaches at once (tests/support/engine_seam.h).
    friend class EngineSeam;

    void throwDart(int boardX, int boardY);
    void passTurn();
    // A leg from the starting score for both, the throw with the match's first thrower.
    void startLeg();
    void tell(MatchEventKind kind, int player = 0);
    void matchStarts();
    // The game's start told, its turn counts from nothing, and its first turn begun.
    void gameStarts();
    void turnStarts();

    PlaySettings playing;
    X01Player own[2];
    X01Player* seats[2] = {&own[0], &own[1]};
    Dartboard* board = nullptr;
    PadArea pad;
    ScoringGame* scoring = nullptr;
    TurnFlow turn;
    MatchScore match;
    TurnTakeBack darts;
    int thrower = 0;
    int lastPoints = 0;
    int total = 0;
    // The players' turns in this game, the current one included, which the darts carry.
    int turns[2] = {0, 0};
    bool turnEndPending = false;
    // A leg is won and the match goes on: the pause leads to the next leg, not the next turn.
    bool legDone = false;
    MatchEventBuffer happened;
};
