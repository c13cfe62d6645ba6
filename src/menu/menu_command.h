#pragma once

#include "settings/settings.h"

// What a key given to the main menu asks of the game, which applies it at once, before the
// next key: "New game" and "Exit" with the settings their lines chose, "Resume" with the
// settings as they were. None while the menu stays open.
struct MenuCommand {
    enum class Kind { None, NewGame, Resume, Exit };
    Kind kind = Kind::None;
    Settings settings;
};
