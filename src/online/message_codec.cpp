/*
 * Turns a Message into bytes and back. `encode` writes the type byte and then that type's fields
 * through a Writer; `decode` checks size and type, then has a Reader walk the same fields in the
 * same order through one function per type. The two sides share no table of fields, so a change to
 * the order or width of a field must be made in both. Reading tells three failures apart: bytes
 * that run out, values out of range, and bytes left over.
 */
#include "online/message_codec.h"

#include <cmath>

#include "engine/match_format.h"
#include "rules/game_type.h"
#include "text/net_address.h"

namespace {

// Release points travel in millionths of a board radius.
const double RADII_UNIT = 1e6;

// Appends fields to a buffer it does not own. The fixed widths are part of the wire format,
// whatever size the types have in memory.
class Writer {
public:
    explicit Writer(std::uint8_t* out) : out(out) {}
    void u8(unsigned v) { put(v, 1); }
    void u16(unsigned v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    // A text longer than `most` is cut to its first `most` bytes. The length goes into one byte,
    // so `most` may be 255 at the highest; the largest limit in use is 160.
    void text(const std::string& s, std::size_t most)
    {
        const std::size_t n = s.size() < most ? s.size() : most;
        u8(static_cast<unsigned>(n));
        for (std::size_t i = 0; i < n; ++i)
            u8(static_cast<unsigned char>(s[i]));
    }
    std::size_t size() const { return at; }

private:
    // Lowest byte first: 0x1234 in two bytes goes out as 34 12. Shifting the value, rather than
    // copying its memory, gives the same bytes on a machine of either byte order. Writing stops at
    // the end of the buffer.
    void put(std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes && at < Message::MOST_BYTES; ++i)
            out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::uint8_t* out;
    std::size_t at = 0;
};

// Takes fields off the front of the bytes, which must outlive it. `at` never passes `size`, so
// `size - at` is the number of bytes left and cannot wrap below zero.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool u8(unsigned& v) { return get(v, 1); }
    bool u16(unsigned& v) { return get(v, 2); }
    bool u32(std::uint32_t& v)
    {
        std::uint64_t w = 0;
        const bool ok = get(w, 4);
        v = static_cast<std::uint32_t>(w);
        return ok;
    }
    bool u64(std::uint64_t& v) { return get(v, 8); }
    // The sign travels as two's complement: -1 is four bytes of ff, read as 4294967295 and cast
    // back to -1.
    bool i32(std::int32_t& v)
    {
        std::uint32_t w = 0;
        const bool ok = u32(w);
        v = static_cast<std::int32_t>(w);
        return ok;
    }
    // The length is checked against both the field's limit and the bytes left before anything is
    // copied. A length of 0 gives an empty text and is no failure.
    bool text(std::string& s, std::size_t most)
    {
        unsigned n = 0;
        if (!u8(n) || n > most || size - at < n)
            return false;
        s.assign(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return true;
    }
    bool done() const { return at == size; }

private:
    // Either all the bytes are there or nothing is taken and `v` is left as it was. Each byte is
    // widened to 64 bits before the shift, since a shift of up to 56 would not fit an int.
    template <typename T>
    bool get(T& v, int bytes)
    {
        if (size - at < static_cast<std::size_t>(bytes))
            return false;
        std::uint64_t w = 0;
        for (int i = 0; i < bytes; ++i)
            w |= static_cast<std::uint64_t>(data[at++]) << (8 * i);
        v = static_cast<T>(w);
        return true;
    }
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Rounds to the nearest millionth: 0.5 becomes 500000. Clamping to 64 radii first keeps the result
// within 64000000 either way, well inside 32 bits, and within what radiiFromWire accepts.
std::int32_t radiiToWire(double v)
{
    const double most = Message::MOST_RADII;
    const double clamped = v < -most ? -most : (v > most ? most : v);
    return static_cast<std::int32_t>(std::lround(clamped * RADII_UNIT));
}

// `v` is set even when the answer is false; the callers then fail the whole message.
bool radiiFromWire(std::int32_t wire, double& v)
{
    v = wire / RADII_UNIT;
    return std::fabs(v) <= Message::MOST_RADII;
}

// Printable ASCII and UTF-8's bytes: no control character, which a name shown or a
// version printed could not hold. Names are made safe to show where they are shown.
bool plainText(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool roomCode(const std::string& s)
{
    return NetAddress::isRoomCode(s);
}

// What a field read past the end says: the same whichever field it was.
Status cutShort()
{
    return Failure{"a message cut short"};
}

// Only the listed starting scores pass. decodeSetup asks this for Cricket too, so a Cricket setup
// must also carry one of them.
bool gameType(int maxPoints)
{
    for (int type : GAME_TYPES)
        if (type == maxPoints)
            return true;
    return false;
}

// The version text is only checked for form here; whether the versions agree is not decided while
// decoding.
Status decodeHello(Reader& in, Message& m)
{
    unsigned protocol = 0;
    if (!in.u16(protocol) || !in.text(m.version, Message::MOST_VERSION_BYTES) ||
        !in.text(m.names[0], Message::MOST_NAME_BYTES))
        return cutShort();
    m.protocol = static_cast<std::uint16_t>(protocol);
    if (!plainText(m.version) || !plainText(m.names[0]))
        return Failure{"a hello with a control character"};
    return Status();
}

// Serves Setup and Resume alike, which differ only in their type byte. Numbers are read into
// unsigned locals first, so none of them can turn negative, and the checks below need only upper
// limits, plus a lower one for the legs.
Status decodeSetup(Reader& in, Message& m)
{
    unsigned maxPoints = 0;
    unsigned flags = 0;
    unsigned legs = 0;
    unsigned sets = 0;
    if (!in.u16(maxPoints) || !in.u8(flags) || !in.u8(legs) || !in.u8(sets))
        return cutShort();
    for (int& rim : m.rims) {
        unsigned r = 0;
        if (!in.u8(r))
            return cutShort();
        rim = static_cast<int>(r);
    }
    if (!in.text(m.names[0], Message::MOST_NAME_BYTES) ||
        !in.text(m.names[1], Message::MOST_NAME_BYTES) || !in.u32(m.match) || !in.u32(m.darts))
        return cutShort();
    m.maxPoints = static_cast<int>(maxPoints);
    // One bit for each choice: flags of 6 mean double out (2) and Cricket (4) without double in.
    // Anything above 7 has a bit with no meaning and is refused below.
    m.doubleIn = (flags & 1) != 0;
    m.doubleOut = (flags & 2) != 0;
    m.game = (flags & 4) != 0 ? GameKind::Cricket : GameKind::X01;
    m.legs = static_cast<int>(legs);
    m.sets = static_cast<int>(sets);
    // Legs must be at least 1, while 0 sets is allowed.
    if (!gameType(m.maxPoints) || flags > 7 || m.legs < 1 || m.legs > MatchFormat::MOST_LEGS ||
        m.sets > MatchFormat::MOST_SETS)
        return Failure{"a setup with rules the game does not have"};
    // The rims as "darts.ini" allows them, in whole percent up to the board's edge.
    for (int rim : m.rims)
        if (rim > 100)
            return Failure{"a setup with a board the game cannot draw"};
    if (!plainText(m.names[0]) || !plainText(m.names[1]))
        return Failure{"a setup with a control character"};
    return Status();
}

Status decodeDart(Reader& in, Message& m)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!in.u32(m.serial) || !in.u32(m.tick) || !in.i32(x) || !in.i32(y))
        return cutShort();
    // The 32 bits could hold over 2000 radii, so the range has to be checked after reading.
    if (!radiiFromWire(x, m.x) || !radiiFromWire(y, m.y))
        return Failure{"a dart let go beyond the screen"};
    return Status();
}

Status decodePointer(Reader& in, Message& m)
{
    unsigned x = 0;
    unsigned y = 0;
    unsigned buttons = 0;
    if (!in.u32(m.sequence) || !in.u16(x) || !in.u16(y) || !in.u8(buttons))
        return cutShort();
    m.pointerX = static_cast<int>(x);
    m.pointerY = static_cast<int>(y);
    // Positions count from 0, so x may reach 40000 and y 10000, both within 16 bits. Buttons are
    // three bits, 0 to 7.
    m.buttons = static_cast<int>(buttons);
    // The window is wider than tall, by less than four times.
    if (m.pointerX > 4 * Message::POINTER_UNITS || m.pointerY > Message::POINTER_UNITS ||
        m.buttons > 7)
        return Failure{"a pointer beyond the window"};
    return Status();
}

Status decodeBye(Reader& in, Message& m)
{
    unsigned reason = 0;
    if (!in.u8(reason))
        return cutShort();
    // Checked before the cast: a reason of 8 would otherwise become an enum value that has no
    // name.
    if (reason > BYE_REASON_LAST)
        return Failure{"a goodbye for an unknown reason"};
    m.reason = static_cast<ByeReason>(reason);
    return Status();
}

Status decodeRoom(Reader& in, Message& m)
{
    unsigned hosts = 0;
    if (!in.u8(hosts) || !in.text(m.room, Message::MOST_ROOM_BYTES))
        return cutShort();
    // The host flag must be exactly 0 or 1; another value is refused with the same words as a bad
    // code.
    if (hosts > 1 || !roomCode(m.room))
        return Failure{"a room code of other than letters, digits, '-' and '_'"};
    m.hostsRoom = hosts == 1;
    return Status();
}

Status decodeReplay(Reader& in, Message& m)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    unsigned player = 0;
    if (!in.u32(m.serial) || !in.u8(player) || !in.i32(x) || !in.i32(y))
        return cutShort();
    m.player = static_cast<int>(player);
    // Players are numbered 0 and 1 on the wire.
    if (player > 1 || !radiiFromWire(x, m.x) || !radiiFromWire(y, m.y))
        return Failure{"a dart of a third player, or let go beyond the screen"};
    return Status();
}

Status decodeFields(Reader& in, Message& m)
{
    switch (m.type) {
    case MessageType::Hello:
        return decodeHello(in, m);
    case MessageType::Setup:
    case MessageType::Resume:
        return decodeSetup(in, m);
    case MessageType::Dart:
        return decodeDart(in, m);
    case MessageType::Pointer:
        return decodePointer(in, m);
    case MessageType::TurnHash:
        return in.u32(m.match) && in.u32(m.turn) && in.u64(m.hash) ? Status() : cutShort();
    case MessageType::Bye:
        return decodeBye(in, m);
    case MessageType::Room:
        return decodeRoom(in, m);
    case MessageType::Replay:
        return decodeReplay(in, m);
    // These consist of the type byte alone; should more bytes follow, `decode` refuses them
    // through `done`.
    case MessageType::Paired:
    case MessageType::Parted:
    case MessageType::Ready:
        return Status();
    }
    // Stands after the switch instead of in a default case, so a compiler can still warn when a
    // new type has no case. `decode` has turned away numbers outside the enum before this.
    return Failure{"a message of an unknown type"};
}

}  // namespace

// Release points are clamped and texts cut to their limits, but other fields are not checked: a
// number too big for its width loses its upper bytes, so 300 in one byte arrives as 44. The
// largest message is a setup with two full names, 342 bytes, which fits the buffer.
std::size_t MessageCodec::encode(const Message& m, std::uint8_t* out)
{
    Writer w(out);
    w.u8(static_cast<unsigned>(m.type));
    switch (m.type) {
    case MessageType::Hello:
        w.u16(m.protocol);
        w.text(m.version, Message::MOST_VERSION_BYTES);
        w.text(m.names[0], Message::MOST_NAME_BYTES);
        break;
    case MessageType::Setup:
    case MessageType::Resume:
        w.u16(static_cast<unsigned>(m.maxPoints));
        w.u8((m.doubleIn ? 1u : 0u) | (m.doubleOut ? 2u : 0u) |
             (m.game == GameKind::Cricket ? 4u : 0u));
        w.u8(static_cast<unsigned>(m.legs));
        w.u8(static_cast<unsigned>(m.sets));
        for (int rim : m.rims)
            w.u8(static_cast<unsigned>(rim));
        w.text(m.names[0], Message::MOST_NAME_BYTES);
        w.text(m.names[1], Message::MOST_NAME_BYTES);
        w.u32(m.match);
        w.u32(m.darts);
        break;
    case MessageType::Dart:
        w.u32(m.serial);
        w.u32(m.tick);
        w.i32(radiiToWire(m.x));
        w.i32(radiiToWire(m.y));
        break;
    case MessageType::Pointer:
        w.u32(m.sequence);
        w.u16(static_cast<unsigned>(m.pointerX));
        w.u16(static_cast<unsigned>(m.pointerY));
        w.u8(static_cast<unsigned>(m.buttons));
        break;
    case MessageType::TurnHash:
        w.u32(m.match);
        w.u32(m.turn);
        w.u64(m.hash);
        break;
    case MessageType::Replay:
        w.u32(m.serial);
        w.u8(static_cast<unsigned>(m.player));
        w.i32(radiiToWire(m.x));
        w.i32(radiiToWire(m.y));
        break;
    case MessageType::Parted:
        break;
    case MessageType::Bye:
        w.u8(static_cast<unsigned>(m.reason));
        break;
    case MessageType::Room:
        w.u8(m.hostsRoom ? 1u : 0u);
        w.text(m.room, Message::MOST_ROOM_BYTES);
        break;
    case MessageType::Paired:
    case MessageType::Ready:
        break;
    }
    return w.size();
}

// The cheap checks come first: an empty message has no type byte to look at, and an oversized one
// is refused before any field is read. A Message leaves here only when every check has passed; a
// failure carries the reason and no partly filled fields.
Result<Message> MessageCodec::decode(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return Failure{"an empty message"};
    if (size > Message::MOST_BYTES)
        return Failure{"a message of " + std::to_string(size) + " bytes, more than " +
                       std::to_string(Message::MOST_BYTES)};
    const unsigned type = data[0];
    if (type < static_cast<unsigned>(MessageType::Hello) || type > MESSAGE_TYPE_LAST)
        return Failure{"a message of an unknown type " + std::to_string(type)};
    Message message;
    message.type = static_cast<MessageType>(type);
    // The type byte is already used, so the reader starts just after it.
    Reader in(data + 1, size - 1);
    const Status fields = decodeFields(in, message);
    if (!fields.ok())
        return Failure{fields.error()};
    // Leftover bytes mean the sender laid the message out differently, even if each field looked
    // right.
    if (!in.done())
        return Failure{"a message with bytes beyond its end"};
    return message;
}
