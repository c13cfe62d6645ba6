/*
 * Turns a recorded session into bytes and back. encodeHead writes everything before the first
 * tick, encodeTick makes one record per tick with what changed since the tick before, and decode
 * reads a whole file and checks it on the way. Reader, decodeTick and decode share one cursor by
 * reference, so fields must be read in the order they were written. The tick records are kept as
 * bytes: decode runs through them once to check and count them, and a replay decodes them again
 * one by one.
 */
#include "replay/recording.h"

#include <algorithm>

namespace {

const char MAGIC[] = "TRVLREPL";
const std::size_t MAGIC_BYTES = 8;
// Nine plain fields and six rims, as settingAt numbers them. The count is part of the file's
// layout: changing it moves everything that follows the settings.
const int SETTINGS_COUNT = 15;
// A record the file ends inside of: what a game killed while writing leaves.
const char* const TICK_CUT_SHORT = "a tick is cut short";

// ALL_FLAGS is 0x1F, and decodeTick refuses a byte with a higher bit set. That keeps END, 0xFF,
// apart from a tick's first byte, so decode can tell the two by one byte.
enum TickFlag : unsigned {
    ESCAPE = 1u << 0,
    BACKSPACE = 1u << 1,
    POINTER = 1u << 2,
    BUTTONS = 1u << 3,
    KEYS = 1u << 4,
    ALL_FLAGS = (1u << 5) - 1,
};

void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Reads from a string with a cursor; every read past the end fails instead.
class Reader {
public:
    // Holds the caller's own cursor by reference, so each read moves it for the caller too; the
    // string must outlive the reader.
    Reader(const std::string& bytes, std::size_t& at) : bytes(bytes), at(at) {}

    bool byte(unsigned& value)
    {
        if (at >= bytes.size())
            return false;
        value = static_cast<unsigned char>(bytes[at++]);
        return true;
    }
    bool u16(unsigned& value)
    {
        unsigned lo = 0;
        unsigned hi = 0;
        if (!byte(lo) || !byte(hi))
            return false;
        value = lo | (hi << 8);
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            unsigned b = 0;
            if (!byte(b))
                return false;
            value |= static_cast<std::uint32_t>(b) << shift;
        }
        return true;
    }
    bool text(std::size_t length, std::string& value)
    {
        // Compared with what is left, since at + length could wrap round; `at` never passes the
        // end, so the subtraction cannot.
        if (bytes.size() - at < length)
            return false;
        value.assign(bytes, at, length);
        at += length;
        return true;
    }

private:
    const std::string& bytes;
    std::size_t& at;
};

// Gives the settings their order in the file: 0 to 8 are the plain fields and 9 to 14 the rims, so
// 11 is rims[2]. encodeHead and decode both go through here, which keeps writing and reading in
// step.
int* settingAt(Settings& settings, int index)
{
    int* const plain[] = {&settings.w,         &settings.h,          &settings.bpp,
                          &settings.fullscreen, &settings.fps,        &settings.difficulty,
                          &settings.maxPoints,  &settings.doubleIn,   &settings.doubleOut};
    return index < 9 ? plain[index] : &settings.rims[index - 9];
}

// The values the game itself would play with; anything else is a damaged file.
std::string settingsProblem(const Settings& s)
{
    if (s.w < 1 || s.w > 8192 || s.h < 1 || s.h > 8192)
        return "its screen size is out of range";
    if (s.bpp != 8 && s.bpp != 15 && s.bpp != 16 && s.bpp != 24 && s.bpp != 32)
        return "its colour depth is out of range";
    if (s.fps < 1 || s.fps > 1000 || s.difficulty < -3 || s.difficulty > 1000)
        return "its ticks per second or difficulty are out of range";
    for (int rim : s.rims)
        if (rim < MIN_RIM || rim > MAX_RIM)
            return "its board rims are out of range";
    return std::string();
}

Failure damaged(const std::string& why)
{
    return Failure{"not a recording this game can play: " + why};
}

}  // namespace

bool Recording::encodeHead(std::string& out) const
{
    // Within these bounds the casts below lose nothing: the number of arguments fits one byte and
    // the setup's length two.
    if (arguments.size() > MOST_ARGUMENTS || setupText.size() > MOST_SETUP_BYTES)
        return false;
    out.assign(MAGIC, MAGIC_BYTES);
    put16(out, VERSION);
    put32(out, seed);
    Settings copy = settings;
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        put32(out, static_cast<std::uint32_t>(*settingAt(copy, i)));
    out += static_cast<char>(arguments.size());
    for (const std::string& argument : arguments) {
        // By now `out` holds part of a head, so a caller that gets false must not use it.
        if (argument.size() > MOST_ARGUMENT_BYTES)
            return false;
        put16(out, static_cast<unsigned>(argument.size()));
        out += argument;
    }
    put16(out, static_cast<unsigned>(setupText.size()));
    out += setupText;
    return true;
}

// Stores the pointer and the buttons only when they differ from `before`, so a still tick without
// keys takes one byte. `before` must be the tick encoded last, because the decoder fills the gaps
// from the tick it read last.
std::size_t encodeTick(const TickInput& before, const TickInput& tick, unsigned char* out)
{
    unsigned flags = 0;
    if (tick.escape)
        flags |= ESCAPE;
    if (tick.backspace)
        flags |= BACKSPACE;
    if (tick.pointer.x != before.pointer.x || tick.pointer.y != before.pointer.y)
        flags |= POINTER;
    if (tick.pointer.buttons != before.pointer.buttons)
        flags |= BUTTONS;
    // Keeps the loop below inside the keys array and the record inside MOST_TICK_BYTES.
    const int keys = std::min(std::max(tick.keyCount, 0), TickInput::MOST_KEYS);
    if (keys > 0)
        flags |= KEYS;
    std::size_t n = 0;
    out[n++] = static_cast<unsigned char>(flags);
    const auto put = [&](unsigned value) {
        out[n++] = static_cast<unsigned char>(value & 0xFF);
        out[n++] = static_cast<unsigned char>((value >> 8) & 0xFF);
    };
    // Far off-screen positions are the same to the game as the nearest that fits.
    const auto clamp16 = [](int v) {
        // The 16 bits keep the sign: -5 is stored as 0xFFFB, and signed16 in decodeTick makes it
        // -5 again, while 40000 is stored as 32767.
        return static_cast<unsigned>(static_cast<std::uint16_t>(std::min(std::max(v, -32768), 32767)));
    };
    if (flags & POINTER) {
        put(clamp16(tick.pointer.x));
        put(clamp16(tick.pointer.y));
    }
    if (flags & BUTTONS)
        out[n++] = static_cast<unsigned char>(tick.pointer.buttons & 0xFF);
    if (flags & KEYS) {
        out[n++] = static_cast<unsigned char>(keys);
        for (int i = 0; i < keys; ++i)
            put(static_cast<unsigned>(tick.keys[i]) & 0xFFFF);
    }
    return n;
}

// Changes only what the record carries: the pointer and buttons stay as `tick` brought them, while
// the held keys and the key count are set anew. On failure `at` and `tick` may be left partway
// through the record.
Status decodeTick(const std::string& bytes, std::size_t& at, TickInput& tick)
{
    Reader in(bytes, at);
    unsigned flags = 0;
    if (!in.byte(flags) || (flags & ~static_cast<unsigned>(ALL_FLAGS)) != 0)
        return Failure{"a tick has flags it cannot have"};
    tick.escape = (flags & ESCAPE) != 0;
    tick.backspace = (flags & BACKSPACE) != 0;
    tick.keyCount = 0;
    const auto signed16 = [](unsigned v) { return static_cast<int>(static_cast<std::int16_t>(v)); };
    unsigned x = 0;
    unsigned y = 0;
    unsigned buttons = 0;
    unsigned keys = 0;
    if ((flags & POINTER) && !(in.u16(x) && in.u16(y)))
        return Failure{TICK_CUT_SHORT};
    if (flags & POINTER) {
        tick.pointer.x = signed16(x);
        tick.pointer.y = signed16(y);
    }
    if ((flags & BUTTONS) && !in.byte(buttons))
        return Failure{TICK_CUT_SHORT};
    if (flags & BUTTONS)
        tick.pointer.buttons = static_cast<int>(buttons);
    if (flags & KEYS) {
        // encodeTick sets KEYS only when there is a key to store, so a count of 0 is malformed.
        // The upper bound means addKey below has room for each key.
        if (!in.byte(keys) || keys == 0 || keys > static_cast<unsigned>(TickInput::MOST_KEYS))
            return Failure{"a tick reads a number of keys it cannot read"};
        for (unsigned i = 0; i < keys; ++i) {
            unsigned typed = 0;
            if (!in.u16(typed))
                return Failure{TICK_CUT_SHORT};
            tick.addKey(static_cast<int>(typed));
        }
    }
    return Status();
}

Result<Recording> Recording::decode(const std::string& bytes)
{
    if (bytes.size() > MOST_BYTES)
        return damaged("it is larger than any recording");
    if (bytes.size() < MAGIC_BYTES || bytes.compare(0, MAGIC_BYTES, MAGIC) != 0)
        return damaged("it does not start as a recording does");
    std::size_t at = MAGIC_BYTES;
    Reader in(bytes, at);
    unsigned version = 0;
    if (!in.u16(version))
        return damaged("its header is cut short");
    if (version != VERSION)
        return Failure{"a recording of version " + std::to_string(version) +
                       ", which this game cannot play (it plays version " +
                       std::to_string(VERSION) + ")"};
    Recording recording;
    if (!in.u32(recording.seed))
        return damaged("its header is cut short");
    for (int i = 0; i < SETTINGS_COUNT; ++i) {
        std::uint32_t value = 0;
        if (!in.u32(value))
            return damaged("its header is cut short");
        *settingAt(recording.settings, i) = static_cast<int>(value);
    }
    const std::string problem = settingsProblem(recording.settings);
    if (!problem.empty())
        return damaged(problem);
    unsigned count = 0;
    if (!in.byte(count) || count > MOST_ARGUMENTS)
        return damaged("its command line is cut short or too long");
    for (unsigned i = 0; i < count; ++i) {
        unsigned length = 0;
        std::string argument;
        if (!in.u16(length) || length > MOST_ARGUMENT_BYTES || !in.text(length, argument))
            return damaged("its command line is cut short or too long");
        if (argument.find('\0') != std::string::npos)
            return damaged("its command line holds a zero byte");
        recording.arguments.push_back(argument);
    }
    unsigned setupLength = 0;
    if (!in.u16(setupLength) || setupLength > MOST_SETUP_BYTES ||
        !in.text(setupLength, recording.setupText))
        return damaged("its setup is cut short or too long");

    const std::size_t first = at;
    // One tick is carried through the whole loop, as each record builds on the one before. It
    // starts from the default, as TickRecorder's `before` does.
    TickInput tick;
    std::size_t whole = at;
    for (;;) {
        if (at == bytes.size()) {
            recording.cutOff = true;
            break;
        }
        if (static_cast<unsigned char>(bytes[at]) == END) {
            ++at;
            std::uint32_t told = 0;
            // After three ticks the file must close with FF 03 00 00 00 and nothing more.
            if (!in.u32(told) || told != recording.tickCount)
                return damaged("its end does not count its ticks");
            if (at != bytes.size())
                return damaged("there are bytes after its end");
            break;
        }
        // Tested only after the end marker, so a recording of exactly MOST_TICKS is still
        // accepted.
        if (recording.tickCount == MOST_TICKS)
            return damaged("it has more ticks than any recording");
        const Status read = decodeTick(bytes, at, tick);
        if (!read.ok()) {
            // A game killed while writing leaves its last tick cut short.
            if (read.error() == TICK_CUT_SHORT) {
                recording.cutOff = true;
                at = whole;
                break;
            }
            return damaged(read.error());
        }
        ++recording.tickCount;
        whole = at;
    }
    // Leaves out the end marker and a record cut short, so `ticks` holds tickCount records, the
    // first at offset 0, where ReplayTicks starts.
    recording.ticks.assign(bytes, first, whole - first);
    return recording;
}
