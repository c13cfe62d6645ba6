#pragma once

// One player's figures for one game.
//
// Definitions, as scoring apps count them (docs/statistics.md):
// - points are what the score came down by, and a bust turn counts three darts whatever
//   it took to bust, and no points; under double in the darts before the opening double
//   count as darts that scored nothing; the turn that wins counts the darts it took;
// - the first nine are the player's first three turns, counted the same way (fewer darts
//   when the game ended sooner);
// - a checkout dart is a dart thrown with a score that one dart can finish under the rules
//   in force (see oneDartFinish); the checkout percentage is the darts that finished the
//   game over the checkout darts. Under double out that is a dart at a finishing double
//   (this board's bull counts single, so it never finishes a double-out game);
// - a dart at a double is a checkout dart whose only finish is a double (see
//   finishingDouble): every checkout dart under double out; each double keeps its darts
//   and its hits;
// - a turn's total is the score at its start less the score at its end, and 100+, 140+
//   and 180 count turns of 100..139, 140..179 and 180, so no turn counts twice.
struct PlayerGameStats {
    int darts = 0;
    int points = 0;
    int turns = 0;  // whole turns; a turn in progress counts once it ends
    int firstNineDarts = 0;
    int firstNinePoints = 0;
    int lastTurnTotal = 0;  // the last whole turn's
    int highestTurn = 0;
    int checkoutDarts = 0;
    int checkoutHits = 0;
    int tons = 0;         // 100..139
    int tonForties = 0;   // 140..179
    int oneEighties = 0;  // 180
    // Indexed by the double's sector, 1..20; 0 is unused.
    int doubleDarts[21] = {};
    int doubleHits[21] = {};
    bool won = false;

    // Points per three darts; 0 before the first dart.
    double threeDartAverage() const;
    double firstNineAverage() const;
    // In percent; 0 without a checkout dart.
    double checkoutPercentage() const;
    int dartsAtDoubles() const;
};

// Adds a game's figures to a sum of games (a match of legs): the counts add up, the highest
// turn is the higher, the last turn the game's, and the sum is won when the game is.
void addGame(PlayerGameStats& sum, const PlayerGameStats& game);

// The sum of the darts or the hits of every double.
int sumOfDoubles(const int (&perDouble)[21]);

// Points per three darts, 0 without darts.
double perThreeDarts(long long points, long long darts);
// 100 * hits / tries, 0 without tries.
double percentOf(long long hits, long long tries);
