#pragma once

#include "engine/match_event.h"

// The events of one call of the engine, in a buffer of fixed size so that no tick allocates.
// One call gives at most a dart and the end of a turn, a match or a pause with the start of
// what follows: far fewer than it holds.
class MatchEventBuffer {
public:
    static const int CAPACITY = 24;

    // False, and the event dropped, when the buffer is full.
    bool push(const MatchEvent& event)
    {
        if (count == CAPACITY)
            return false;
        events[count++] = event;
        return true;
    }
    void clear() { count = 0; }
    int size() const { return count; }
    const MatchEvent& operator[](int i) const { return events[i]; }
    const MatchEvent* begin() const { return events; }
    const MatchEvent* end() const { return events + count; }

private:
    MatchEvent events[CAPACITY];
    int count = 0;
};
