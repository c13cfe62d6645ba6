#pragma once

#include "rules/game_kind.h"

// A game the setup page offers. A new game is one more line in the table of game_choice.cpp
// (and its start in the options the page's setup becomes).
struct GameChoice {
    const char* key;    // its value in setup.ini
    const char* shown;  // on the page
    bool solo;          // played by player 1 alone
    bool target;        // played at a target chosen on the page
    bool menuRules;     // played with the X01 rules of the menu's lines, which the page shows
    bool stats;         // counted by the X01 statistics
    GameKind kind;      // the rules the turn flow plays it by

    static const GameChoice* all();
    static int count();
    // The index of the game with that key; -1 for none.
    static int indexOf(const char* key);
};
