#pragma once

#include <string>

// The name a player is recorded under: a computer opponent (player 2 with a level from 1
// to 5) is "Computer LEVEL" whatever name was given, so that its record is per level;
// anyone else is the given name ("Player 1" and "Player 2" unless named), cut to
// ShownName::MOST_CHARACTERS characters.
std::string historyName(int player, int computerLevel, const std::string& givenName);

// The name an opponent on another computer is recorded under: their name with " (online)",
// so that their record is apart from anyone's who plays at this screen, cut as above.
std::string onlineHistoryName(const std::string& givenName);

// $XDG_DATA_HOME/tarvelin/history.sqlite3, with ~/.local/share when XDG_DATA_HOME is
// unset, empty or relative; empty when there is no home either.
std::string historyPath();

// $XDG_CACHE_HOME/tarvelin/replay-history.sqlite3: a replayed session's rows, kept apart so
// that replaying a game does not count it twice; empty when there is no home.
std::string replayHistoryPath();
