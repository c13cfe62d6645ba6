#pragma once

#include <string>
#include <vector>

#include "rules/x01.h"

// Games worked out by hand, and what each player's figures must be. Shared by the tests
// of the running statistics and of the statistics read back from stored darts.
struct Expected {
    int darts, points, turns, firstNineDarts, firstNinePoints, lastTurnTotal, highestTurn;
    int checkoutDarts, checkoutHits, tons, tonForties, oneEighties;
    bool won;
};

struct WorkedGame {
    const char* what;
    X01Rules rules;
    std::vector<std::vector<std::string>> turns;
    Expected players[2];
};

inline const std::vector<WorkedGame>& workedGames()
{
    static const std::vector<WorkedGame> games = {
        {"301 double out: a 180, a bust on 4 and a checkout on a turn's first dart",
         {301, false, true},
         {{"T20", "T20", "T20"},  // 180: 121 left
          {"S20", "S1", "S5"},
          {"T20", "T19", "S3"},  // 61, 4, then 1 is a bust: back to 121, no points
          {"S20", "S20", "S20"},
          {"T20", "S1", "D20"},  // 101: 20 left
          {"S1", "S1", "S1"},
          {"D10"}},  // out with the first dart
         {{10, 301, 4, 9, 281, 20, 180, 2, 1, 1, 0, 1, true},
          {9, 89, 3, 9, 89, 3, 60, 0, 0, 0, 0, 0, false}}},
        {"501 double in: darts before the opening double are darts for nothing",
         {501, true, false},
         {{"S20", "T20", "D20"},  // only the double counts: 461
          {"D1", "S20", "T20"},
          {"S5", "S5", "S5"},
          {"T20", "T20", "S20"},  // 140
          {"M", "M", "T20"},
          {"T19", "T19", "T19"},  // 171 counts as 140+
          {"S1"}},                // a turn in progress: its dart counts, the turn not yet
         {{10, 116, 3, 9, 115, 60, 60, 0, 0, 0, 0, 0, false},
          {9, 393, 3, 9, 393, 171, 171, 0, 0, 0, 2, 0, false}}},
        {"101 straight out: a bust on a turn's first dart, out with a single",
         {101, false, false},
         {{"T20", "S20", "S1"},  // 81: the S1 was thrown at 21 (T7 finishes): a checkout dart
          {"S5", "S5", "S5"},
          {"T20"},  // 60 from 20: bust at once, one dart that counts as the turn's three
          {"S1", "S1", "S1"},
          {"S10", "S10"}},
         {{8, 101, 3, 8, 101, 20, 81, 4, 1, 0, 0, 0, true},
          {6, 18, 2, 6, 18, 3, 15, 0, 0, 0, 0, 0, false}}},
        {"301 double in and out: a bull and a single to zero both bust, out on the double",
         {301, true, true},
         {{"D20", "T20", "T20"},  // 160: 141 left
          {"M", "M", "M"},        // not yet in
          {"T20", "S11", "S20"},  // 91: 50 left
          {"M", "M", "M"},
          {"B"},  // the bull counts single here: a bust, not a finish; three darts
          {"M", "M", "M"},
          {"S10", "S20", "S20"},  // checkout darts at 40 and 20; zero by a single busts
          {"D1", "M", "M"},
          {"S10", "D20"}},
         {{14, 301, 5, 9, 251, 50, 160, 3, 1, 0, 1, 0, true},
          {12, 2, 4, 9, 0, 2, 2, 0, 0, 0, 0, 0, false}}},
    };
    return games;
}
