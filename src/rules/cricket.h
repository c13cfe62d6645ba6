#pragma once

#include "rules/scoring.h"

// Cricket's seven numbers, 15 to 20 and the bull, by index: 0..5 are 15..20, 6 the bull.
const int CRICKET_NUMBERS = 7;
const int CRICKET_BULL = 6;
// Marks that close a number.
const int CRICKET_CLOSED = 3;

// The index of the Cricket number a landing hit, -1 for any other bed and a miss.
int cricketNumber(const Landing& landing);
// The marks a landing puts on its number as players count them: a single 1, a double 2, a
// treble 3, the outer bull 1 and the bull 2 (whatever multiplier the board gives the bull);
// 0 outside the seven numbers.
int cricketMarks(const Landing& landing);
// What one mark beyond the third scores on a number: 15..20, and 25 on the bull.
int cricketValue(int number);

// What one dart did.
struct CricketDart {
    int number = -1;  // the index hit, -1 for none of the seven
    int marks = 0;    // the marks it counted toward closing (at most what was missing)
    int points = 0;   // what it scored on a number closed by its thrower alone
    bool won = false;
};

// A game of Cricket between two players: the marks on each number and the points. The
// winner has closed all seven numbers with at least the opponent's points, and wins at
// the dart that makes it so; after that no dart counts. Pure: no drawing, no sound.
class Cricket {
public:
    void reset();
    CricketDart throwDart(int player, const Landing& landing);
    // Undoes `dart`, the last that throwDart gave for `player`: its marks and points go.
    void takeBack(int player, const CricketDart& dart);

    // 0..3: marks beyond the third are points, not marks.
    int marks(int player, int number) const { return marks_[player][number]; }
    bool closed(int player, int number) const { return marks_[player][number] >= CRICKET_CLOSED; }
    int points(int player) const { return points_[player]; }
    bool closedAll(int player) const;
    // The winner, -1 while the game goes on.
    int winner() const { return winner_; }
    // Changes with every mark and point, for whatever shows them.
    long revision() const { return revision_; }

private:
    int marks_[2][CRICKET_NUMBERS] = {};
    int points_[2] = {0, 0};
    int winner_ = -1;
    long revision_ = 0;
};
