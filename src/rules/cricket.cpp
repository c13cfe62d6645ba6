/*
 * Scores Cricket for two players. throwDart finds the number hit, fills the thrower's missing
 * marks first, turns the surplus into points while the opponent has that number open, and then
 * tests for a win. The CricketDart it returns holds exactly what was applied, which is what
 * takeBack subtracts.
 */
#include "rules/cricket.h"

#include <algorithm>

int cricketNumber(const Landing& landing)
{
    switch (landing.ring) {
    case Ring::Bull:
    case Ring::OuterBull:
        return CRICKET_BULL;
    case Ring::Single:
    case Ring::Double:
    case Ring::Triple:
        return landing.sector >= 15 && landing.sector <= 20 ? landing.sector - 15 : -1;
    case Ring::Miss:
        break;
    }
    return -1;
}

int cricketMarks(const Landing& landing)
{
    if (cricketNumber(landing) < 0)
        return 0;
    switch (landing.ring) {
    case Ring::Bull:
    case Ring::Double:
        return 2;
    case Ring::Triple:
        return 3;
    default:
        return 1;
    }
}

int cricketValue(int number)
{
    return number == CRICKET_BULL ? 25 : 15 + number;
}

void Cricket::reset()
{
    *this = Cricket{};
}

bool Cricket::closedAll(int player) const
{
    for (int n = 0; n < CRICKET_NUMBERS; ++n)
        if (!closed(player, n))
            return false;
    return true;
}

CricketDart Cricket::throwDart(int player, const Landing& landing)
{
    CricketDart dart;
    if (winner_ >= 0 || player < 0 || player > 1)
        return dart;
    dart.number = cricketNumber(landing);
    if (dart.number < 0)
        return dart;
    const int n = dart.number;
    const int hit = cricketMarks(landing);
    // A treble 20 on two marks adds one mark; the other two score 40 if the opponent has 20 open.
    dart.marks = std::min(hit, CRICKET_CLOSED - marks_[player][n]);
    marks_[player][n] += dart.marks;
    if (!closed(1 - player, n))
        dart.points = (hit - dart.marks) * cricketValue(n);
    points_[player] += dart.points;
    ++revision_;
    // Tested after the points are added, so the closing dart's own points count.
    if (closedAll(player) && points_[player] >= points_[1 - player]) {
        winner_ = player;
        dart.won = true;
    }
    return dart;
}

void Cricket::takeBack(int player, const CricketDart& dart)
{
    if (player < 0 || player > 1)
        return;
    // A dart outside the seven numbers carries -1, which must not index marks_.
    if (dart.number >= 0 && dart.number < CRICKET_NUMBERS)
        marks_[player][dart.number] -= dart.marks;
    points_[player] -= dart.points;
    if (dart.won)
        winner_ = -1;
    ++revision_;
}
