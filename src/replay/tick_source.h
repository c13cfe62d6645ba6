#pragma once

#include "replay/tick_input.h"

// Where the game takes each tick's input from: the library live, or a recording. The keys
// typed are read one by one where the game reads them (the menu, the setup page, the
// result), so keys typed during play wait for the menu as they always have; the keys read
// in a tick belong to that tick's input.
class TickSource {
public:
    virtual ~TickSource() = default;
    // The next tick's pointer and held keys, no keys read yet. False when there are no more
    // ticks: the session is over.
    virtual bool next(TickInput& input) = 0;
    // The next key waiting in this tick, as readkey gives it; false when none is.
    virtual bool readKey(int& typed) = 0;
    // Where the frame draws the person's pointer.
    virtual PointerInput framePointer() const = 0;
    // Called between frames, where a source may do its slow work (writing a file).
    virtual void betweenFrames() {}
    // What comes after this tick cannot be recorded: a recording ends with it, saying why.
    virtual void endRecording(const char* why) { (void)why; }
};
