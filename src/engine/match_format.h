#pragma once

// What a match is played to. The plain game is one leg.
struct MatchFormat {
    static const int MOST_LEGS = 11;
    static const int MOST_SETS = 7;
    // Legs in a set when only the sets are given: first to three, as sets are usually played.
    static const int LEGS_PER_SET = 3;

    int legs = 1;  // first to this many legs (in each set when sets are played), 1..MOST_LEGS
    int sets = 0;  // first to this many sets, 1..MOST_SETS; 0 plays legs alone

    // More than one leg: the match's score is worth showing.
    bool isMatch() const { return legs > 1 || sets > 0; }
};
