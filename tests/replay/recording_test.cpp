/*
 * Checks that a game's input, written tick by tick behind a head of seed, settings, arguments and
 * setup text, can be decoded and replayed unchanged. Scripted ticks pass through a TickRecorder
 * into a file in a temporary folder; the file's bytes then go to Recording::decode, and
 * ReplayTicks plays the result. Other tests damage or shorten those bytes, or watch when they
 * reach the disk. Keys travel apart from the tick: next gives the tick without them and readKey
 * then hands them over one at a time, so a caller must drain readKey before it asks for the next
 * tick.
 */
#include "replay/recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay_ticks.h"
#include "replay/tick_recorder.h"
#include "support/headless.h"

namespace {

// Ticks given by the test, each with the keys it will read.
class ScriptedTicks : public TickSource {
public:
    explicit ScriptedTicks(std::vector<TickInput> ticks) : ticks(std::move(ticks)) {}
    bool next(TickInput& input) override
    {
        if (at >= ticks.size())
            return false;
        current = ticks[at++];
        // Starts on the new tick's keys; whatever was left unread of the tick before is lost.
        keysRead = 0;
        input = current;
        // The caller sees no keys here. They stay in current, where readKey finds them, so a
        // recorder learns only of keys that were really read.
        input.keyCount = 0;
        return true;
    }
    bool readKey(int& typed) override
    {
        if (keysRead >= current.keyCount)
            return false;
        typed = current.keys[keysRead++];
        return true;
    }
    PointerInput framePointer() const override { return current.pointer; }

private:
    std::vector<TickInput> ticks;
    std::size_t at = 0;
    TickInput current;
    int keysRead = 0;
};

TickInput tickOf(int x, int y, int buttons, bool escape = false, bool backspace = false,
                 std::vector<int> keys = {})
{
    TickInput t;
    t.pointer = PointerInput{x, y, buttons};
    t.escape = escape;
    t.backspace = backspace;
    for (int k : keys)
        t.addKey(k);
    return t;
}

// The head that the tests record and compare against. Seed, settings, arguments and setup text are
// all filled in, so a part lost on the way would show.
Recording headOf()
{
    Recording head;
    head.seed = 0xDEADBEEF;
    head.settings.fps = 60;
    head.settings.maxPoints = 301;
    head.settings.rims[5] = 95;
    head.arguments = {"--take-backs", "--player1", "Ann"};
    head.setupText = "[setup]\nlegs = 2\n";
    return head;
}

std::string readAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are on every platform; sizes and offsets below depend on
    // that.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Records the ticks through the recorder, playing each key as the game would read it.
std::string recorded(const TempWorkDir& dir, const std::vector<TickInput>& ticks)
{
    const std::string path = dir.path() + "/game.tvr";
    {
        // The block ends the recorder's life before the file is read: its destruction is what
        // completes the recording with its end. The source is declared first so that it outlives
        // the recorder.
        ScriptedTicks source(ticks);
        TickRecorder recorder(source, path, headOf());
        EXPECT_EQ("", recorder.problem());
        TickInput input;
        while (recorder.next(input)) {
            int typed = 0;
            while (recorder.readKey(typed)) {
            }
        }
    }
    return readAll(path);
}

// One tick for each thing a record can hold: no change, movement, buttons, escape, backspace and
// keys. The keys must stay in the last tick, since the cut-off test removes a byte of them.
const std::vector<TickInput> played = {
    tickOf(0, 0, 0),
    tickOf(559, 440, 1),
    tickOf(559, 440, 1),
    tickOf(600, 320, 0),
    tickOf(-5, 70000, 4, true, false),  // off the screen: kept as far as 16 bits go
    tickOf(600, 320, 0, false, true),
    tickOf(600, 320, 0, false, false, {0x4300 | '\r', 0x3B00, 0x1e00 | 'a'}),
};

std::string described(const TickInput& t)
{
    // Ticks are compared as text, so that a failure prints both in full. Buttons, escape,
    // backspace and every key take part.
    std::string text = std::to_string(t.pointer.x) + "," + std::to_string(t.pointer.y) + " " +
                       std::to_string(t.pointer.buttons) + (t.escape ? " esc" : "") +
                       (t.backspace ? " bksp" : "");
    for (int i = 0; i < t.keyCount; ++i)
        text += " k" + std::to_string(t.keys[i]);
    return text;
}

}  // namespace

TEST(Recording, WhatIsRecordedIsPlayedBackTickForTickWithItsHead)
{
    TempWorkDir dir;
    const Result<Recording> decoded = Recording::decode(recorded(dir, played));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const Recording& r = decoded.value();
    EXPECT_EQ(0xDEADBEEFu, r.seed);
    EXPECT_EQ(60, r.settings.fps);
    EXPECT_EQ(301, r.settings.maxPoints);
    EXPECT_EQ(95, r.settings.rims[5]);
    EXPECT_EQ(headOf().arguments, r.arguments);
    EXPECT_EQ(headOf().setupText, r.setupText);
    EXPECT_FALSE(r.cutOff);
    ASSERT_EQ(played.size(), r.tickCount);

    ReplayTicks replay(r);
    // Copied, not referenced, because the expected y is changed below.
    for (TickInput expected : played) {
        // Coordinates are held to 16 signed bits: 70000 comes back as 32767, while -5 fits and
        // comes back as it was.
        if (expected.pointer.y > 32767)
            expected.pointer.y = 32767;
        TickInput input;
        ASSERT_TRUE(replay.next(input));
        EXPECT_EQ(0, input.keyCount) << "keys come as the game reads them";
        int typed = 0;
        // Gathers the keys back into the tick, so that described can compare them with the tick
        // that was recorded.
        while (replay.readKey(typed))
            input.addKey(typed);
        EXPECT_EQ(described(expected), described(input));
        EXPECT_EQ(input.pointer.x, replay.framePointer().x);
    }
    TickInput after;
    EXPECT_FALSE(replay.next(after)) << "the replay ends with the recording";
    EXPECT_TRUE(replay.finished());
}

TEST(Recording, AnIdleTickTakesOneByte)
{
    TempWorkDir dir;
    const std::vector<TickInput> idle(100, tickOf(10, 10, 0));
    const std::string few = recorded(dir, {idle.begin(), idle.begin() + 1});
    const std::string many = recorded(dir, idle);
    // Both files have the same head, first tick and end, so the difference is the 99 further idle
    // ticks alone, at one byte each.
    EXPECT_EQ(few.size() + 99, many.size());
}

TEST(Recording, TheRecorderWritesInChunksBetweenFramesNotEveryTick)
{
    TempWorkDir dir;
    const std::string path = dir.path() + "/game.tvr";
    // Two ticks that differ in everything, again and again: the longest records.
    std::vector<TickInput> ticks;
    // Position, buttons and key change from each tick to the next, so no record can be shortened
    // as an idle one is.
    for (int i = 0; i < 20000; ++i)
        ticks.push_back(tickOf(i % 600, i % 400, i % 2, false, false, {i & 0xFFFF}));
    ScriptedTicks source(ticks);
    TickRecorder recorder(source, path, headOf());
    std::string head;
    ASSERT_TRUE(headOf().encodeHead(head));
    // Flushes every open output stream, so the head is on disk and the file's size can be compared
    // with it.
    std::fflush(nullptr);
    EXPECT_EQ(head.size(), readAll(path).size()) << "the head is written at once";

    TickInput input;
    int typed = 0;
    // Counts the ticks until the file is first seen to have grown past its head. A recorder that
    // wrote at every tick would be caught at the first look after the start, at 64.
    std::size_t ticksBeforeChunk = 0;
    // The file is looked at every 64 ticks: reading it at every tick would cost seconds.
    while (recorder.next(input) && (ticksBeforeChunk % 64 != 0 || readAll(path).size() == head.size())) {
        while (recorder.readKey(typed)) {
        }
        // Called once per tick, after its keys are read, as a game would between two frames.
        recorder.betweenFrames();
        ++ticksBeforeChunk;
    }
    // Each of these ticks takes 9 bytes: a chunk holds thousands of them.
    EXPECT_GT(ticksBeforeChunk, TickRecorder::CHUNK / 16);
    // The recorder is still alive here, so these bytes were written during play and not when it
    // was closed.
    EXPECT_GE(readAll(path).size(), head.size() + TickRecorder::CHUNK);
}

TEST(Recording, AFileCutOffInATickKeepsTheWholeTicksBefore)
{
    TempWorkDir dir;
    const std::string whole = recorded(dir, played);
    // The end (5 bytes) and the last tick's last key byte gone.
    const Result<Recording> cut = Recording::decode(whole.substr(0, whole.size() - 6));
    ASSERT_TRUE(cut.ok()) << cut.error();
    // A recording that breaks off is still decoded, with cutOff set; only the broken tick is
    // dropped, which leaves 6 of the 7.
    EXPECT_TRUE(cut.value().cutOff);
    EXPECT_EQ(played.size() - 1, cut.value().tickCount);
}

// Each damaged file is refused with what is wrong with it, never played.
struct Damage {
    // Also becomes the test's name once its spaces are removed, so the names must still differ
    // without them.
    const char* name;
    // Changes a whole recording's bytes.
    std::string (*damage)(const std::string& whole, std::size_t headSize);
    // Only a part of the message: the test searches for it in the error.
    const char* said;
};

// GoogleTest finds this by its name and the type's namespace, and prints a case by its name
// instead of as raw bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.name;
}

class RecordingDamageTest : public ::testing::TestWithParam<Damage> {};

std::string withByte(std::string bytes, std::size_t at, unsigned char value)
{
    bytes.replace(at, 1, 1, static_cast<char>(value));
    return bytes;
}

// The fixed offsets follow the head's layout: version at 8, fps at 30, difficulty at 34, a rim at
// 70, the number of arguments at 74 and the first argument's length at 75 and 76. The first tick
// starts at headSize. A change to the format or to the order of the settings moves them, and a
// case may then damage something else.
const Damage damages[] = {
    {"empty", [](const std::string&, std::size_t) { return std::string(); },
     "does not start as a recording does"},
    {"another kind of file", [](const std::string& w, std::size_t) { return withByte(w, 0, 'X'); },
     "does not start as a recording does"},
    {"a later version", [](const std::string& w, std::size_t) { return withByte(w, 8, 2); },
     "version 2"},
    {"the head cut short", [](const std::string& w, std::size_t) { return w.substr(0, 20); },
     "header is cut short"},
    // fps is the fifth setting, at 8 + 2 + 4 + 4 * 4.
    {"no ticks per second", [](const std::string& w, std::size_t) {
         std::string b = w;
         for (int i = 0; i < 4; ++i)
             b[30 + i] = 0;
         return b;
     }, "ticks per second"},
    // Found by the fuzzer: a difficulty near the top of int overflowed the check of it.
    {"the largest difficulty", [](const std::string& w, std::size_t) {
         std::string b = w;
         // Lowest byte first, this is 0x7FFFFFFC, or 2147483644, three below the largest int.
         const char largest[] = {'\xFC', '\xFF', '\xFF', '\x7F'};
         for (int i = 0; i < 4; ++i)
             b[34 + i] = largest[i];
         return b;
     }, "difficulty"},
    {"a rim off the board", [](const std::string& w, std::size_t) { return withByte(w, 70, 101); },
     "rims are out of range"},
    {"too many arguments", [](const std::string& w, std::size_t) { return withByte(w, 74, 65); },
     "command line"},
    {"an argument longer than its file", [](const std::string& w, std::size_t) {
         // Both length bytes at 0xFF ask for 65535 bytes, far more than the file has left.
         return withByte(withByte(w, 75, 0xFF), 76, 0xFF);
     }, "command line"},
    {"a tick's unknown flag", [](const std::string& w, std::size_t head) {
         return withByte(w, head, 0x20);
     }, "flags it cannot have"},
    {"a tick reading no keys", [](const std::string& w, std::size_t head) {
         // The first tick, with keys, at once after the head.
         std::string b = w.substr(0, head);
         // Flag 0x10 says that keys follow, and the next byte is their number. The flag with a
         // count of 0 contradicts itself.
         b += '\x10';
         b += '\0';
         return b + w.substr(head);
     }, "number of keys"},
    {"a tick reading 65 keys", [](const std::string& w, std::size_t head) {
         std::string b = w.substr(0, head);
         b += '\x10';
         b += static_cast<char>(65);
         // At two bytes a key, 130 bytes are all that 65 keys need, so the refusal comes from the
         // count and not from the file running out.
         return b + std::string(130, '\1') + w.substr(head);
     }, "number of keys"},
    {"an end with the wrong count", [](const std::string& w, std::size_t) {
         // The file's last four bytes are the tick count, lowest byte first: 7 becomes 99.
         return withByte(w, w.size() - 4, 99);
     }, "does not count its ticks"},
    {"bytes after the end", [](const std::string& w, std::size_t) { return w + "x"; },
     "bytes after its end"},
};

TEST_P(RecordingDamageTest, IsRefusedWithWhatIsWrong)
{
    TempWorkDir dir;
    const std::string whole = recorded(dir, played);
    std::string head;
    ASSERT_TRUE(headOf().encodeHead(head));
    // The undamaged file must decode first; otherwise the refusal below could have another cause
    // than the damage.
    ASSERT_TRUE(Recording::decode(whole).ok());
    const Result<Recording> decoded = Recording::decode(GetParam().damage(whole, head.size()));
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(std::string::npos, decoded.error().find(GetParam().said)) << decoded.error();
}

INSTANTIATE_TEST_SUITE_P(Files, RecordingDamageTest, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest allows no spaces in a parameter's name, so only letters
                             // and digits are kept: "a later version" becomes "alaterversion".
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST(Recording, AHeadBeyondItsBoundsIsNotRecorded)
{
    TempWorkDir dir;
    Recording head = headOf();
    // One argument more than a head may have.
    head.arguments.assign(Recording::MOST_ARGUMENTS + 1, "--stats");
    std::string bytes;
    EXPECT_FALSE(head.encodeHead(bytes));
    ScriptedTicks source({tickOf(1, 1, 0)});
    TickRecorder recorder(source, dir.path() + "/game.tvr", head);
    // The failure is told through problem(), not by stopping: the recorder goes on passing its
    // source's ticks through.
    EXPECT_NE("", recorder.problem());
    TickInput input;
    EXPECT_TRUE(recorder.next(input)) << "the game plays on without its recording";
}

TEST(Recording, ARecordingEndedOnTheWayIsWholeToTheTickItEndedIn)
{
    TempWorkDir dir;
    const std::string path = dir.path() + "/game.tvr";
    // Takes the recorder's messages, so that the test can read them back.
    std::FILE* messages = std::tmpfile();
    {
        ScriptedTicks source(played);
        TickRecorder recorder(source, path, headOf(), messages);
        TickInput input;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(recorder.next(input));
        // Comes after the third tick, so the file holds three. The recorder still hands on the
        // other four, which are not recorded.
        recorder.endRecording("online play is not recorded");
        recorder.endRecording("said once");
        while (recorder.next(input)) {
        }
    }
    const Result<Recording> decoded = Recording::decode(readAll(path));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    // Ending early is not being cut off: the file gets its proper end, with a count of 3.
    EXPECT_FALSE(decoded.value().cutOff);
    EXPECT_EQ(3u, decoded.value().tickCount);
    // The messages were written to this same stream, so it must go back to the start before they
    // can be read.
    std::rewind(messages);
    char line[256] = {};
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, messages));
    EXPECT_NE(nullptr, std::strstr(line, "stops here: online play is not recorded")) << line;
    // A second line would mean that the second call to endRecording had been reported too.
    EXPECT_EQ(nullptr, std::fgets(line, sizeof line, messages)) << "one line: " << line;
    std::fclose(messages);
}
