// libFuzzer target for the online messages' decoder. Besides not crashing, a message it
// accepts must write back to bytes that it reads as the same message, within the bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "online/message_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Result<Message> message = MessageCodec::decode(data, size);
    if (!message.ok()) {
        if (message.error().empty())
            std::abort();
        return 0;
    }
    std::uint8_t again[Message::MOST_BYTES];
    const std::size_t written = MessageCodec::encode(message.value(), again);
    if (written > Message::MOST_BYTES)
        std::abort();
    const Result<Message> back = MessageCodec::decode(again, written);
    if (!back.ok())
        std::abort();
    std::uint8_t third[Message::MOST_BYTES];
    const std::size_t rewritten = MessageCodec::encode(back.value(), third);
    if (rewritten != written)
        std::abort();
    for (std::size_t i = 0; i < written; ++i)
        if (third[i] != again[i])
            std::abort();
    return 0;
}
