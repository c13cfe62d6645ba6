#pragma once

#include <string>

// The X01 rules in force for a game.
struct X01Rules {
    int maxPoints = 501;
    bool doubleIn = false;
    bool doubleOut = false;
};

const int DARTS_PER_TURN = 3;

// The rules as the page and the online label show them: "X01 501 double in/out".
std::string rulesText(const X01Rules& rules);

// One player's X01 state between darts.
struct X01State {
    int dartCount = 0;   // darts left in the turn
    int remaining = 0;   // 0 means the player has won
    int turnStart = -1;  // score before the turn's first dart, -1 while none is saved
};

// Under double in, a player has started once the score has left the starting score; a
// bust back to it unstarts them.
bool started(int remaining, const X01Rules& rules);

// Applies one dart whose dartCount was already lowered for it (bust, double in, double
// out). Returns true when the dart busts. Pure: the caller plays the sounds.
bool applyDart(X01State& state, const X01Rules& rules, int points, int multiplier);

// True when some single dart of the board brings `score` to exactly zero by applyDart:
// this asks applyDart itself, so the hint, the planner and the statistics cannot disagree
// with the rules (at 40 under double in and double out, D20 opens and wins).
bool oneDartFinish(int score, const X01Rules& rules);

// The double a dart thrown with `score` is thrown at to finish: n (1..20) when some dart
// finishes from there and every such dart is Dn (under double out every checkout dart,
// under straight out a score such as 40 that only D20 brings to zero); 0 otherwise.
// Asks applyDart, as oneDartFinish does.
int finishingDouble(int score, const X01Rules& rules);

// The two totals of a turn, each with one meaning:
// - the score display's "total" (and the turn's points in practice) counts each dart at
//   face value, a busting dart too, except a dart that leaves the player at the starting
//   score (before the opening double, or a bust back to it): displayedPoints is a dart's
//   share of it;
// - a scorer's turn total, which the statistics and the history's figures use, is what
//   the score came down by, so a bust turn scores 0: scoredPoints is a dart's share of it
//   (a busting dart's share is negative by what the turn's earlier darts took off).
int displayedPoints(int points, int scoreAfter, const X01Rules& rules);
int scoredPoints(int scoreBefore, int scoreAfter);

// What one dart did to its player's turn.
struct DartOutcome {
    int dart = 0;  // 1..3 within the turn
    int scoreBefore = 0;
    int scoreAfter = 0;
    bool bust = false;
    bool won = false;
    bool turnOver = false;  // the third dart, a bust or the win: the other player is next
};

// The turn's one step for every player of X01 (the game, the simulator, the benchmarks):
// the dart counts as used, then it is applied.
void startTurn(X01State& state);
DartOutcome throwDart(X01State& state, const X01Rules& rules, int points, int multiplier);
// The same step in practice: the dart counts, the score stands, nothing busts or wins.
DartOutcome throwUnscoredDart(X01State& state);
