/*
 * Hashes the bytes in one pass with Nettle and spells out the digest as text.
 */
#include "platform/sha256.h"

#include <nettle/sha2.h>

std::string sha256Hex(const void* data, std::size_t size)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, size, static_cast<const uint8_t*>(data));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * sizeof digest);
    for (const uint8_t byte : digest) {
        // The high half of the byte comes first: 0xA7 gives "a", then "7", and 0x05 keeps its
        // leading zero.
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

std::string sha256Hex(const std::string& bytes)
{
    return sha256Hex(bytes.data(), bytes.size());
}
