#pragma once

#include "engine/scoring_game.h"
#include "rules/cricket.h"

// Cricket through the turn flow: each dart goes to the Cricket rules, and a player's score
// is their Cricket points.
class CricketReferee : public ScoringGame {
public:
    void startGame() override;
    DartOutcome throwDart(int player, const Landing& landing, DartOutcome counted) override;
    bool takeBack(int player) override;
    int score(int player) const override { return game.points(player); }
    long revision() const override { return game.revision(); }
    const char* displayName() const override { return "CRICKET"; }

    const Cricket& cricket() const { return game; }

private:
    Cricket game;
    // The darts of the turn in play, for taking them back: one player's, the last three.
    CricketDart turn[3];
    int turnPlayer = -1;
    int turnDarts = 0;
};
