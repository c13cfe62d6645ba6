#pragma once

#include "rules/solo_game.h"

// Bob's 27: the player starts on 27 and throws a round of three darts at each double in turn,
// D1 to D20 and then the bull (worth 50). Each hit adds the double's value; a round without
// a hit takes the double's value off. The game ends at once when the score falls to zero or
// below, else after the bull's round; the result is the final score, which may be negative.
class Bobs27 : public SoloGame {
public:
    static const int START = 27;
    static const int ROUNDS = 21;  // D1..D20 and the bull

    void reset() override;
    SoloDart throwDart(const Landing& landing) override;
    SoloView view() const override;
    bool copyFrom(const SoloGame& other) override;

    // What a hit in `round` (0..20) is worth: 2 for D1 up to 40 for D20, 50 for the bull.
    static int doubleValue(int round);

private:
    int score_ = START;
    int round_ = 0;  // 0..20, ROUNDS once the game is over
    int dartInRound_ = 0;
    bool hitInRound_ = false;
    int darts_ = 0;
    bool over_ = false;
};
