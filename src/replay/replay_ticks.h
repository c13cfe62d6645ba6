#pragma once

#include <cstddef>
#include <cstdint>

#include "replay/recording.h"
#include "replay/tick_source.h"

// Plays a recording's ticks back, one per tick of the game, until they run out.
class ReplayTicks : public TickSource {
public:
    // The recording must outlive this; it was checked as it was decoded.
    explicit ReplayTicks(const Recording& recording) : recording(recording) {}

    bool next(TickInput& input) override;
    bool readKey(int& typed) override;
    // The pointer of the last tick played: where it stood when that frame was shown.
    PointerInput framePointer() const override { return last.pointer; }

    std::uint32_t played() const { return count; }
    bool finished() const { return count >= recording.tickCount; }

private:
    const Recording& recording;
    std::size_t at = 0;
    std::uint32_t count = 0;
    TickInput last;
    int keysRead = 0;
};
