#pragma once

#include "rules/scoring.h"

// What one dart did in a game played alone.
struct SoloDart {
    int scoreBefore = 0;  // the game's score before and after the dart (see SoloGame::score)
    int scoreAfter = 0;
    bool hit = false;       // it hit what the game asked for
    bool bust = false;      // 121: the visit bust back to its start
    bool turnOver = false;  // the visit is over: its third dart, a finish, a bust or the end
    bool ended = false;     // the game is over with this dart
};

// Where a game played alone stands, for its panel and its record.
struct SoloView {
    int target = 0;  // the number aimed at: 1..20, 25 for the bull; 121: the checkout
    int round = 0;   // from 1: Around the Clock's visit, Bob's 27's double, 121's attempt
    int rounds = 0;  // how many the game has; 0 when it has no fixed number
    int score = 0;   // what the score display shows (see SoloGame::score)
    int darts = 0;   // darts thrown in the game
    int best = 0;    // 121: the highest target finished so far, 0 for none
    bool over = false;
    int result = 0;  // the game's result once over: see SoloGame::result
};

// A practice game for one player, three darts a visit. Pure: no drawing, no sound.
class SoloGame {
public:
    virtual ~SoloGame() = default;
    virtual void reset() = 0;
    // Nothing counts once the game is over.
    virtual SoloDart throwDart(const Landing& landing) = 0;
    virtual SoloView view() const = 0;
    // Around the Clock: the darts used; Bob's 27: the final score; 121: the highest target
    // finished (0 for none). Meaningful once the game is over.
    int result() const { return view().result; }
    bool over() const { return view().over; }
    // Changes with every dart, for whatever shows the game.
    long revision() const { return revision_; }
    // Becomes `earlier`, a copy of this game made before a dart, which is then taken back;
    // the revision still moves on. False when `earlier` is another game.
    bool restore(const SoloGame& earlier)
    {
        const long revision = revision_;
        if (!copyFrom(earlier))
            return false;
        revision_ = revision + 1;
        return true;
    }
    // This game as `other` is, when it is the same game; false otherwise.
    virtual bool copyFrom(const SoloGame& other) = 0;

protected:
    long revision_ = 0;
};
