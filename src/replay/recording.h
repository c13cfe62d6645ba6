#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/tick_input.h"
#include "result/result.h"
#include "settings/settings.h"

// A session as a file: what it started from (the random seed, the settings of
// "darts.ini", the command line and the setup page's last setup) and the input of every
// tick. Little-endian, in this order:
//   "TRVLREPL", version (u16, 1), seed (u32), the 15 settings (i32 each, in the order of
//   "darts.ini"), the arguments (u8 count, each u16 length and bytes), the setup's text
//   (u16 length and bytes), then one record per tick, then 0xFF and the tick count (u32).
// A tick's record is a byte of flags (bit 0 Escape held, 1 Backspace held, 2 the pointer
// moved: x and y follow as i16, 3 the buttons changed: u8 follows, 4 keys were read: a
// count of 1 to 64 (u8) and as many u16 follow), everything else as in the tick before
// (the first tick's "before" is the pointer at 0, 0 with no button).
struct Recording {
    static constexpr std::uint16_t VERSION = 1;
    static constexpr std::size_t MOST_BYTES = std::size_t{64} * 1024 * 1024;
    static constexpr std::uint32_t MOST_TICKS = 1u << 24;
    static constexpr std::size_t MOST_ARGUMENTS = 64;
    static constexpr std::size_t MOST_ARGUMENT_BYTES = 1024;
    static constexpr std::size_t MOST_SETUP_BYTES = std::size_t{16} * 1024;
    // The longest record of one tick.
    static constexpr std::size_t MOST_TICK_BYTES = 1 + 4 + 1 + 1 + 2 * TickInput::MOST_KEYS;
    static constexpr std::uint8_t END = 0xFF;

    std::uint32_t seed = 0;
    Settings settings;
    std::vector<std::string> arguments;
    std::string setupText;
    // The ticks' records, checked, without the end.
    std::string ticks;
    std::uint32_t tickCount = 0;
    // The file ended without its end (the game was killed): the whole ticks before are kept.
    bool cutOff = false;

    // Everything before the first tick; false when a field is beyond its bound.
    bool encodeHead(std::string& out) const;
    // The bytes of a whole file: what is read, or why it cannot be played.
    static Result<Recording> decode(const std::string& bytes);
};

// One tick's record after `before`; writes at most MOST_TICK_BYTES into `out` and gives
// their number.
std::size_t encodeTick(const TickInput& before, const TickInput& tick, unsigned char* out);
// Reads one tick's record at `at` (not the end) over `tick`, which holds the tick before;
// moves `at` past it. Fails when the record is malformed or cut short.
Status decodeTick(const std::string& bytes, std::size_t& at, TickInput& tick);
