/*
 * Checks the codec that turns messages into bytes and back. A message of each type goes through
 * encode and decode and must come back with the same fields. The refusals are valid encodings
 * changed, cut or extended, or a few bytes written out, and each expects a part of the reason
 * given. The last two tests hand encode values beyond the limits and expect it to bring them
 * within what decode takes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "online/message_codec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer has room for the longest message, and encode returns the bytes used, so the result
// holds just those.
Bytes encoded(const Message& message)
{
    std::uint8_t out[Message::MOST_BYTES];
    const std::size_t size = MessageCodec::encode(message, out);
    return Bytes(out, out + size);
}

// An empty vector gives a length of 0, and its pointer may then be null.
Result<Message> decoded(const Bytes& bytes)
{
    return MessageCodec::decode(bytes.data(), bytes.size());
}

// A valid setup, which the refusals alter by byte offset. The rims all differ and so do the names,
// so a swapped pair would show.
Message setup()
{
    Message m;
    m.type = MessageType::Setup;
    m.maxPoints = 701;
    m.doubleIn = false;
    m.doubleOut = true;
    m.legs = 3;
    m.sets = 2;
    const int rims[6] = {3, 7, 48, 53, 88, 93};
    for (int i = 0; i < 6; ++i)
        m.rims[i] = rims[i];
    m.names[0] = "Ann";
    // Five letters in six bytes of UTF-8: bytes above 0x7f have to pass the check for control
    // characters.
    m.names[1] = "Bj\xc3\xb6rn";
    m.match = 3;
    m.darts = 4000;
    return m;
}

TEST(MessageCodec, everyTypeReadsBackAsItWasWritten)
{
    Message hello;
    hello.type = MessageType::Hello;
    hello.protocol = 7;
    hello.version = "tarvelin 1.0.0";
    hello.names[0] = "Ann";
    Message dart;
    dart.type = MessageType::Dart;
    dart.serial = 41;
    dart.tick = 123456;
    dart.x = -0.123456;
    dart.y = 1.5;
    Message pointer;
    pointer.type = MessageType::Pointer;
    pointer.sequence = 9;
    pointer.pointerX = 13333;
    pointer.pointerY = 10000;
    pointer.buttons = 1;
    Message hash;
    hash.type = MessageType::TurnHash;
    hash.turn = 77;
    // Eight different bytes with the top bit set, so a lost, swapped or sign-extended byte would
    // show.
    hash.hash = 0xfedcba9876543210ULL;
    Message bye;
    bye.type = MessageType::Bye;
    bye.reason = ByeReason::Mismatch;
    Message room;
    room.type = MessageType::Room;
    room.room = "club-7_a";
    room.hostsRoom = true;
    // Belongs to the turn hash above, which carries the number of its match too.
    hash.match = 2;
    Message paired;
    paired.type = MessageType::Paired;
    Message replay;
    replay.type = MessageType::Replay;
    replay.serial = 12;
    replay.player = 1;
    replay.x = 0.25;
    replay.y = -63.5;
    Message parted;
    parted.type = MessageType::Parted;
    Message ready;
    ready.type = MessageType::Ready;
    // A joiner's kept match of Cricket, for a host started again.
    Message resume = setup();
    // A resume carries the fields of a setup, so just the type and the differences are set.
    resume.type = MessageType::Resume;
    resume.game = GameKind::Cricket;
    resume.doubleIn = true;

    // Every field is compared for every type. Fields that a type does not carry have their
    // defaults on both sides, so decode must leave them alone.
    for (const Message& m : {hello, setup(), dart, pointer, hash, bye, room, paired, replay,
                             parted, ready, resume}) {
        SCOPED_TRACE(static_cast<int>(m.type));
        const Result<Message> read = decoded(encoded(m));
        // Ends the test before value() is asked of a failed result.
        ASSERT_TRUE(read.ok()) << read.error();
        const Message& back = read.value();
        EXPECT_EQ(m.type, back.type);
        EXPECT_EQ(m.protocol, back.protocol);
        EXPECT_EQ(m.version, back.version);
        EXPECT_EQ(m.names[0], back.names[0]);
        EXPECT_EQ(m.names[1], back.names[1]);
        EXPECT_EQ(m.game, back.game);
        EXPECT_EQ(m.maxPoints, back.maxPoints);
        EXPECT_EQ(m.doubleIn, back.doubleIn);
        EXPECT_EQ(m.doubleOut, back.doubleOut);
        EXPECT_EQ(m.legs, back.legs);
        EXPECT_EQ(m.sets, back.sets);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(m.rims[i], back.rims[i]);
        EXPECT_EQ(m.match, back.match);
        EXPECT_EQ(m.darts, back.darts);
        EXPECT_EQ(m.player, back.player);
        EXPECT_EQ(m.serial, back.serial);
        EXPECT_EQ(m.tick, back.tick);
        // Millionths of a radius: far below a pixel of any window.
        EXPECT_NEAR(m.x, back.x, 1e-6);
        EXPECT_NEAR(m.y, back.y, 1e-6);
        EXPECT_EQ(m.sequence, back.sequence);
        EXPECT_EQ(m.pointerX, back.pointerX);
        EXPECT_EQ(m.pointerY, back.pointerY);
        EXPECT_EQ(m.buttons, back.buttons);
        EXPECT_EQ(m.turn, back.turn);
        EXPECT_EQ(m.hash, back.hash);
        EXPECT_EQ(m.reason, back.reason);
        EXPECT_EQ(m.room, back.room);
        EXPECT_EQ(m.hostsRoom, back.hostsRoom);
    }
}

// A valid message changed at one byte, cut or lengthened.
Bytes with(Bytes bytes, std::size_t at, std::uint8_t value)
{
    // at() throws for an offset past the end, so a wrong offset in the table fails the test. The
    // bytes are a copy, which keeps the valid message intact for the next case.
    bytes.at(at) = value;
    return bytes;
}

Bytes cut(Bytes bytes, std::size_t size)
{
    // A size above the message's own would append zeros instead of cutting.
    bytes.resize(size);
    return bytes;
}

// Makes a complete message with something behind it, which decode must refuse rather than ignore.
Bytes plus(Bytes bytes, std::uint8_t value)
{
    bytes.push_back(value);
    return bytes;
}

struct Malformed {
    const char* what;
    Bytes bytes;
    const char* error;  // a part of the reason given
};

TEST(MessageCodec, refusesEveryMalformedMessageWithAReason)
{
    // The offsets in the table follow from this layout: points at 1 and 2 with the low byte first,
    // flags at 3, legs at 4, sets at 5, rims at 6 to 11, the first name's length at 12 and its
    // first letter at 13. So 44 and 1 mean 44 + 256 = 300 points.
    const Bytes good = encoded(setup());
    // Setup: type, maxPoints (2), flags, legs, sets, rims (6), name, name.
    Message dart;
    dart.type = MessageType::Dart;
    const Bytes goodDart = encoded(dart);
    Message pointer;
    pointer.type = MessageType::Pointer;
    // The pointer's Y is at bytes 7 and 8, so 0xff in both gives 65535.
    const Bytes goodPointer = encoded(pointer);
    Message bye;
    bye.type = MessageType::Bye;
    Message room;
    room.type = MessageType::Room;
    room.room = "abc";
    // Type, hosting flag, length 3, then "abc" from byte 3. The slash and the dot replace its
    // first and second letter, and a flag of 2 is neither false nor true.
    const Bytes goodRoom = encoded(room);
    Message hello;
    hello.type = MessageType::Hello;
    hello.version = "v";
    hello.names[0] = "Ann";
    const Bytes goodHello = encoded(hello);
    Message replay;
    replay.type = MessageType::Replay;
    // The player is at byte 5, where 0 and 1 are the two sides.
    const Bytes goodReplay = encoded(replay);

    // The expected part of the reason shows that the intended check refused the message and not an
    // earlier one. Writing 12 over the type turns the setup into a resume, whose rules are checked
    // in the same way.
    const Malformed cases[] = {
        {"nothing", {}, "empty"},
        {"an unknown type", {0x63}, "unknown type"},
        {"type zero", {0x00}, "unknown type"},
        {"too long", Bytes(Message::MOST_BYTES + 1, 3), "more than"},
        {"a setup cut short", cut(good, 9), "cut short"},
        {"a setup with a byte more", plus(good, 0), "beyond its end"},
        {"a game of 300", with(with(good, 1, 44), 2, 1), "rules"},
        {"flags beyond double in, out and Cricket", with(good, 3, 8), "rules"},
        {"a resume with a game of 300", with(with(with(good, 0, 12), 1, 44), 2, 1), "rules"},
        {"no legs", with(good, 4, 0), "rules"},
        {"twelve legs", with(good, 4, 12), "rules"},
        {"eight sets", with(good, 5, 8), "rules"},
        {"a rim past the board", with(good, 11, 101), "board"},
        {"a name longer than its bytes", with(good, 12, 200), "cut short"},
        {"a name with a line feed", with(good, 13, '\n'), "control"},
        {"a dart cut short", cut(goodDart, 12), "cut short"},
        {"a dart far off the screen", with(goodDart, 12, 0x7f), "beyond"},
        {"a pointer below the window", with(with(goodPointer, 7, 0xff), 8, 0xff), "beyond"},
        {"a pointer with unknown buttons", with(goodPointer, 9, 8), "beyond"},
        {"a goodbye for no known reason", {6, 99}, "unknown reason"},
        {"a room with a slash", with(goodRoom, 3, '/'), "room code"},
        {"a room with a dot", with(goodRoom, 4, '.'), "room code"},
        {"an empty room", {7, 0, 0}, "room code"},
        {"a hosting flag of 2", with(goodRoom, 1, 2), "room code"},
        {"a hello with an escape", with(goodHello, 4, 0x1b), "control"},
        {"a paired with a byte more", {8, 1}, "beyond its end"},
        {"a setup without its darts", cut(good, good.size() - 4), "cut short"},
        {"a replay of a third player", with(goodReplay, 5, 2), "third player"},
        {"a replay far off the screen", with(goodReplay, 9, 0x80), "beyond the screen"},
        {"a replay cut short", cut(goodReplay, 13), "cut short"},
        {"a ready with a byte more", {11, 0}, "beyond its end"},
        {"a type past the last", {13}, "unknown type"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Message> read = decoded(c.bytes);
        EXPECT_FALSE(read.ok());
        EXPECT_NE(std::string::npos, read.error().find(c.error)) << read.error();
    }
}

TEST(MessageCodec, aReleasePointIsClampedToWhatTheDecoderTakes)
{
    Message dart;
    dart.type = MessageType::Dart;
    // Far beyond the bound on both sides. The decoder must accept the bound itself, or a clamped
    // dart would still be refused.
    dart.x = 1e9;
    dart.y = -1e9;
    const Result<Message> back = decoded(encoded(dart));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_DOUBLE_EQ(Message::MOST_RADII, back.value().x);
    EXPECT_DOUBLE_EQ(-Message::MOST_RADII, back.value().y);
}

TEST(MessageCodec, noMessageWritesMoreThanTheBound)
{
    Message m = setup();
    // Both names are too long at once, so the bound has to hold for the two together.
    m.names[0] = std::string(1000, 'a');
    m.names[1] = std::string(1000, 'b');
    const Bytes bytes = encoded(m);
    EXPECT_LE(bytes.size(), Message::MOST_BYTES);
    const Result<Message> back = decoded(bytes);
    ASSERT_TRUE(back.ok()) << back.error();
    // The name is cut to the limit, which counts bytes and not letters.
    EXPECT_EQ(Message::MOST_NAME_BYTES, back.value().names[0].size());
}

}  // namespace
