#pragma once

#include <string>

#include "practice/practice_overlay.h"
#include "practice/practice_session.h"
#include "practice/strategy_expected_scores.h"
#include "result/status.h"
#include "strategy/target.h"

class Game;

// `--practice TARGET`: the game made a practice session. Built from a game whose scene is
// made (after init), it turns the game's turns into practice turns and registers the
// session (told of every dart) and its overlay (the target on board and pad, the aim map
// during the pause after a turn). Going, it takes them back out and makes the game a match.
class PracticePlay {
public:
    PracticePlay(Game& game, const Target& target);
    ~PracticePlay();
    PracticePlay(const PracticePlay&) = delete;
    PracticePlay& operator=(const PracticePlay&) = delete;

    // The player's earlier practice darts, at any target, from the history at `path`: they
    // count toward the aim map from the first turn. Failed when the history
    // cannot be read (the session goes on without them).
    Status addHistory(const std::string& path, const std::string& name);

    const PracticeSession& session() const { return practice; }
    PracticeOverlay& overlay() { return shown; }

private:
    Game& game;
    StrategyExpectedScores scores;
    PracticeSession practice;
    PracticeOverlay shown;
};
