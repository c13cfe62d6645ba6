/*
 * Passes another source's ticks and keys through to the game and records them on the way. A tick
 * can be encoded only when its keys have all been read, so next merely keeps it, and the following
 * next, endRecording or the destructor puts it into the buffer. A null `file` means that nothing
 * is recorded, while ticks and keys still pass through.
 */
#include "replay/tick_recorder.h"

#include <cerrno>
#include <cstring>

TickRecorder::TickRecorder(TickSource& from, const std::string& path, const Recording& head,
                           std::FILE* messages)
    : from(from), path(path), messages(messages),
      buffer(CHUNK + Recording::MOST_TICK_BYTES + 8)
{
    std::string bytes;
    if (!head.encodeHead(bytes)) {
        failure = "the command line or the setup is too long to record";
        return;
    }
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        failure = path + ": " + std::strerror(errno);
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        failure = path + ": " + std::strerror(errno);
        std::fclose(file);
        file = nullptr;
        return;
    }
    written = bytes.size();
}

TickRecorder::~TickRecorder()
{
    if (!file)
        return;
    endTick();
    // endTick may have met the bound, in which case stop has already written the end and closed
    // the file.
    if (!file)
        return;
    buffer[used++] = Recording::END;
    for (int shift = 0; shift < 32; shift += 8)
        buffer[used++] = static_cast<unsigned char>((ticks >> shift) & 0xFF);
    write();
    // Closing flushes what stdio still holds, so a write error may show only here.
    if (file && std::fclose(file) != 0)
        std::fprintf(messages, "tarvelin: the recording %s is not whole: %s\n", path.c_str(),
                     std::strerror(errno));
    file = nullptr;
}

bool TickRecorder::next(TickInput& input)
{
    endTick();
    if (!from.next(input))
        return false;
    current = input;
    inTick = file != nullptr;
    return true;
}

bool TickRecorder::readKey(int& typed)
{
    // A tick reads no more keys than a recorded tick can hold; the rest wait for the next.
    if (inTick && current.keyCount >= TickInput::MOST_KEYS)
        return false;
    if (!from.readKey(typed))
        return false;
    if (inTick)
        current.addKey(typed);
    return true;
}

void TickRecorder::endTick()
{
    if (!inTick || !file)
        return;
    // Cleared first, so a tick is never put into the buffer twice.
    inTick = false;
    // The end's five bytes always fit behind the last tick.
    if (ticks == Recording::MOST_TICKS ||
        written + used + Recording::MOST_TICK_BYTES + 5 > Recording::MOST_BYTES) {
        stop("it has reached the longest a recording can be");
        return;
    }
    // Encoded against the tick recorded last; `before` may move on only afterwards. The check
    // below then leaves room for one more longest tick and the end.
    used += encodeTick(before, current, buffer.data() + used);
    before = current;
    ++ticks;
    // Frames have not come for a long while (the result waits for a key): a chunk now.
    if (used + Recording::MOST_TICK_BYTES + 5 > buffer.size())
        write();
}

void TickRecorder::betweenFrames()
{
    if (used >= CHUNK)
        write();
}

void TickRecorder::write()
{
    if (!file || used == 0)
        return;
    if (std::fwrite(buffer.data(), 1, used, file) != used) {
        // Copied before fclose, which may change errno.
        const std::string why = std::strerror(errno);
        std::fclose(file);
        file = nullptr;
        std::fprintf(messages, "tarvelin: the recording %s stops here: %s\n", path.c_str(),
                     why.c_str());
        return;
    }
    written += used;
    used = 0;
}

// Closes the recording with its end and tick count. When write fails it has already closed the
// file and said why, so the second check avoids another message.
void TickRecorder::stop(const std::string& why)
{
    if (!file)
        return;
    // What is recorded so far stays a whole recording.
    buffer[used++] = Recording::END;
    for (int shift = 0; shift < 32; shift += 8)
        buffer[used++] = static_cast<unsigned char>((ticks >> shift) & 0xFF);
    write();
    if (file) {
        std::fclose(file);
        file = nullptr;
        std::fprintf(messages, "tarvelin: the recording %s stops here: %s\n", path.c_str(),
                     why.c_str());
    }
}

// The tick in play goes in first, so the recording ends with it.
void TickRecorder::endRecording(const char* why)
{
    endTick();
    stop(why);
}
