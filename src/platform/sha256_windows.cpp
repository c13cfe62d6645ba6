/*
 * Hashes bytes through the system's CNG library and spells out the digest. Each step runs only if
 * those before it succeeded, and `done` carries that result to the end, where both handles are
 * released on either path.
 */
#include "platform/sha256.h"

#include <windows.h>

#include <bcrypt.h>

namespace {

std::string hexOf(const unsigned char* digest, std::size_t size)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace

std::string sha256Hex(const void* data, std::size_t size)
{
    unsigned char digest[32] = {};
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    // The calls return an NTSTATUS, where negative values are errors. If the provider does not
    // open, no hash is created and `hash` stays null.
    bool done = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0 &&
                BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
    // BCryptHashData takes at most 4 GiB a call.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The length is a 32-bit ULONG, so larger input goes in pieces of 1 GiB: 2.5 GiB takes three
    // calls. Empty input skips the loop and still gets its proper digest.
    for (std::size_t left = size; done && left > 0;) {
        const ULONG part = left > 0x40000000 ? 0x40000000 : static_cast<ULONG>(left);
        done = BCryptHashData(hash, const_cast<PUCHAR>(bytes), part, 0) >= 0;
        bytes += part;
        left -= part;
    }
    done = done && BCryptFinishHash(hash, digest, sizeof digest, 0) >= 0;
    if (hash)
        BCryptDestroyHash(hash);
    if (algorithm)
        BCryptCloseAlgorithmProvider(algorithm, 0);
    // Never a digest of other bytes: an empty text matches no remembered check.
    return done ? hexOf(digest, sizeof digest) : std::string();
}

std::string sha256Hex(const std::string& bytes)
{
    return sha256Hex(bytes.data(), bytes.size());
}
