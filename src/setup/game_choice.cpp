/*
 * Holds the fixed table of games; other code keeps a game as its index into this table, and setup
 * files name it by key.
 */
#include "setup/game_choice.h"

#include <cstring>
#include <iterator>

namespace {

// The first row is the default, as MatchSetup starts at index 0. Files store keys, so renaming one
// loses saved choices.
const GameChoice CHOICES[] = {
    {"x01", "X01", false, false, true, true, GameKind::X01},
    {"practice", "Practice", true, true, false, true, GameKind::X01},
    {"cricket", "Cricket", false, false, false, false, GameKind::Cricket},
    {"around-the-clock", "Around the Clock", true, false, false, false, GameKind::AroundTheClock},
    {"bobs-27", "Bob's 27", true, false, false, false, GameKind::Bobs27},
    {"121", "121", true, false, false, false, GameKind::OneTwoOne},
};

}  // namespace

const GameChoice* GameChoice::all()
{
    return CHOICES;
}

int GameChoice::count()
{
    return static_cast<int>(std::size(CHOICES));
}

int GameChoice::indexOf(const char* key)
{
    for (int i = 0; i < count(); ++i)
        if (std::strcmp(CHOICES[i].key, key) == 0)
            return i;
    return -1;
}
