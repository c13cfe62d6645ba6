#pragma once

#include <cstddef>
#include <string>

// A name as a player gave it (any bytes at all) made safe to show: on a terminal it cannot
// move the cursor, clear the screen or break a line, and in the window it cannot draw
// bytes of a character one by one. Every name the game prints or draws passes here.
class ShownName {
public:
    // The most characters a name keeps where the game takes it (options, the history).
    static constexpr std::size_t MOST_CHARACTERS = 40;

    // UTF-8 with control and layout characters as escapes ("\x1b", "\u202e") and each byte
    // that is not UTF-8 as U+FFFD.
    static std::string forTerminal(const std::string& name);
    // The same in the window's 8-bit text: Latin-1, '?' for what it cannot hold.
    static std::string forWindow(const std::string& name);
    // forWindow of a name in at most `characters` characters, ending in "..." when cut.
    static std::string forWindow(const std::string& name, std::size_t characters);
    // The first `characters` characters of a name, cut between characters, never inside one.
    static std::string limited(const std::string& name, std::size_t characters = MOST_CHARACTERS);
    // Characters in a text made by forTerminal, for columns on a terminal.
    static std::size_t width(const std::string& utf8);
};
