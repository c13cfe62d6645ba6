#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "replay/recording.h"
#include "replay/tick_source.h"

// Records every tick that another source gives into a file: the head at once, the ticks
// into a buffer of its own that goes to the file in chunks between frames, and the end
// when it goes. A recording that reaches its bound, or a file that cannot be written, stops
// recording with one line on `messages`; the game plays on.
class TickRecorder : public TickSource {
public:
    TickRecorder(TickSource& from, const std::string& path, const Recording& head,
                 std::FILE* messages = stderr);
    ~TickRecorder() override;
    TickRecorder(const TickRecorder&) = delete;
    TickRecorder& operator=(const TickRecorder&) = delete;

    // Why nothing is recorded; empty while recording works.
    const std::string& problem() const { return failure; }

    bool next(TickInput& input) override;
    bool readKey(int& typed) override;
    PointerInput framePointer() const override { return from.framePointer(); }
    void betweenFrames() override;
    void endRecording(const char* why) override;

    // The chunk that goes to the file between frames.
    static constexpr std::size_t CHUNK = std::size_t{64} * 1024;

private:
    // The tick in play goes into the buffer, its keys all read.
    void endTick();
    void write();
    void stop(const std::string& why);

    TickSource& from;
    std::string path;
    std::FILE* messages;
    std::FILE* file = nullptr;
    std::string failure;
    std::vector<unsigned char> buffer;
    std::size_t used = 0;
    std::size_t written = 0;
    std::uint32_t ticks = 0;
    TickInput before;
    TickInput current;
    bool inTick = false;
};
