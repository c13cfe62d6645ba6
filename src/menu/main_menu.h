#pragma once

#include "loading/owned.h"
#include "menu/menu.h"
#include "menu/menu_command.h"
#include "rules/x01.h"
#include "settings/settings.h"

// The game's menu: starts, resumes and ends games, and hands the rules its lines chose to the
// game as a command; it never holds the game's settings.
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
    // The lines drift by the menu's own tick rate, which they point at.
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Once, after the mode is set, the fonts are loaded and rand is seeded: the lines
    // preselect the rules and difficulty of `shown` and drift at its fps.
    void build(const Settings& shown);
    // The drift's rate from now on, as the game's fps changes.
    void followTickRate(int fps) { tickRate = fps; }

    // What the key just given to handleKey asks of the game playing by `current`.
    MenuCommand command(const Settings& current) const;
    // Sets the lines' game type, double in and out and difficulty in `into`, as "New game"
    // and "Exit" apply them; a menu not yet built leaves it as it is.
    void applyOptions(Settings& into) const;
    // The X01 rules the lines show now over `current`, applied or not.
    X01Rules shownRules(const Settings& current) const;

    BitmapPtr panel;

private:
    int tickRate = Settings().fps;
};
