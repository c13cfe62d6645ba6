#pragma once

#include "rules/x01.h"

// What the match engine is played by, as a value the game gives it between ticks: the X01
// rules, the pace and whether darts may be taken back.
struct PlaySettings {
    X01Rules rules;
    int fps = 50;
    int difficulty = 2;  // 0..4, the menu's "1".."5"
    // Take-backs are on: a turn's third dart stays open through the pause.
    bool takeBacks = false;
    // Backspace takes a dart back here too: not against the computer or online, where the
    // other side has not agreed to it.
    bool backspaceTakesBack = false;

    // The throw window in ticks.
    int throwWindow() const { return fps / (difficulty + 4); }
};
