#pragma once

#include "loading/owned.h"
#include "menu/menu.h"
#include "rules/x01.h"

// The game's menu: starts, resumes and ends games and writes the chosen rules to the settings.
class MainMenu : public Menu {
public:
    static const int EntryNewGame = 0;
    static const int EntryGameType = 1;
    static const int EntryDoubleIn = 2;
    static const int EntryDoubleOut = 3;
    static const int EntryDifficulty = 4;
    static const int EntryResume = 5;
    static const int EntryExit = 6;

    MainMenu() = default;
    void action() override;
    ~MainMenu() override;
    void draw(BITMAP* target) override;

    // Once, after the mode is set, the fonts are loaded and rand is seeded.
    void build();

    // Writes the lines' game type, double in and out and difficulty to the settings, as
    // "New game" and "Exit" do.
    void applyOptions();
    // The X01 rules the lines show now, applied or not.
    X01Rules shownRules() const;

    BitmapPtr panel;
};
