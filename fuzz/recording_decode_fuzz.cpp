// libFuzzer target for a recording's decoder. Besides not crashing, a recording it accepts
// must play back tick for tick, its keys within a tick's bound, and its head must write
// back to the same bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/recording.h"
#include "replay/replay_ticks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Result<Recording> decoded = Recording::decode(bytes);
    if (!decoded.ok()) {
        if (decoded.error().empty())
            std::abort();
        return 0;
    }
    const Recording& recording = decoded.value();
    std::string head;
    if (!recording.encodeHead(head) || bytes.compare(0, head.size(), head) != 0)
        std::abort();
    ReplayTicks replay(recording);
    TickInput input;
    std::uint32_t ticks = 0;
    while (replay.next(input)) {
        int typed = 0;
        int keys = 0;
        while (replay.readKey(typed))
            ++keys;
        if (keys > TickInput::MOST_KEYS)
            std::abort();
        ++ticks;
    }
    if (ticks != recording.tickCount)
        std::abort();
    return 0;
}
