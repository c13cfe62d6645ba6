#pragma once

#include <string>

// A connection of the game's own to the display, held while the library makes its own.
// An X server that is left without clients resets, and drops every connection still being
// set up at that moment: a start that met another program's exit that way failed now and
// then. While this is held the server has a client and does not reset.
class DisplayHold {
public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    // Lets go of the connection: once the library's own is up, the server keeps that one.
    void release();

    // Why no connection could be held, naming the display, in one line without its end;
    // empty when it was held (or the platform has no display to hold).
    const std::string& problem() const { return failure; }

private:
    void* connection = nullptr;
    std::string failure;
};
