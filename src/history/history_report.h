#pragma once

#include <cstdio>
#include <string>

// Prints the record of the player called `name` in the history at `path` to `out`; with
// an empty name, the record of every player in it, by name. Practice sessions are not
// part of a record. Problems go to `err`. Returns the exit status: 0 when a record was
// printed, 1 when there was none to print or the history could not be read.
//
// For each player, over all time, over their last 10 games and over their latest session
// (one run of the game), each column's games counted as scoring apps count them:
//   Player 1
//                             all time     last 10     session
//     games                         12          10           3
//     wins                           7           6           2
//     three-dart average         45.67       48.10       51.00
//     first-nine average         52.00       55.30       60.12
//     checkout percentage        33.3%       40.0%       50.0%
//     at a double              7/21 33%    6/15 40%     2/4 50%
//     100+                          10           8           3
//     140+                           3           2           1
//     180                            1           0           0
//     best leg (darts)              18          18          21
//     darts per leg won          24.57       23.50       22.00
//     D20                     3/9 33%     2/6 33%     1/2 50%
//     D16 ...
// with "matches" and "match wins" after "wins" for a player who has played a match of more
// than one leg, a line per double thrown at over all time (most darts first), "-" for what
// there is nothing to take from, and every figure "-" in a column without games (games
// recorded before sessions were kept have none); players are separated by a blank line,
// and a last line, after a blank one, says how bust turns and the first nine are counted.
// A player's finished solo games follow their record (or stand alone for a player who has
// played only those), a line per game with how many were played, the best result and the
// latest, and two lines at the end say what the results count:
//     solo games                played        best        last
//     around the clock               3          45          52
//     bob's 27                       2         103         -11
int printHistoryReport(const std::string& path, const std::string& name, std::FILE* out,
                       std::FILE* err);
