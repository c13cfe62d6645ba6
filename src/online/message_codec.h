#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "online/message.h"
#include "result/result.h"

// The one reading and the one writing of messages on the wire: a type byte, then the
// type's fields little-endian, texts as a length byte and their bytes.
class MessageCodec {
public:
    // Writes `message` into `out`, which holds Message::MOST_BYTES; the bytes written.
    static std::size_t encode(const Message& message, std::uint8_t* out);
    // Reads one message of exactly `size` bytes; fails, saying what was wrong, for an
    // unknown type, a short or long message, or a field out of its range. Pure: reads
    // nothing but the bytes.
    static Result<Message> decode(const std::uint8_t* data, std::size_t size);
};
