#pragma once

#include <cstdio>
#include <string>

// Prints the record of the player called `name` in the history at `path` to `out`; with
// an empty name, the record of every player in it, by name. Practice sessions are not
// part of a record. Problems go to `err`. Returns the exit status: 0 when a record was
// printed, 1 when there was none to print or the history could not be read.
//
// For each player, over all time and over their last 10 games:
//   Player 1
//                          all time   last 10
//     games                      12        10
//     wins                        7         6
//     three-dart average      45.67     48.10
//     first-nine average      52.00     55.30
//     checkout percentage     33.3%     40.0%
//     100+                       10         8
//     140+                        3         2
//     180                         1         0
//     best leg (darts)           18        18
// with "-" for an average or a best leg that there is nothing to take from; players are
// separated by a blank line.
int printHistoryReport(const std::string& path, const std::string& name, std::FILE* out,
                       std::FILE* err);
