/*
 * Checks sha256Hex against fixed lowercase hex digests of four messages, from the empty one to a
 * million bytes.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

// The standard's own examples, and a message longer than one block.
TEST(Sha256, MatchesTheStandardsExamples)
{
    EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", sha256Hex(""));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              sha256Hex(std::string("abc")));
    // These 56 bytes leave no room for the padding bit and the length, so a second block follows.
    EXPECT_EQ("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
              sha256Hex(std::string("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")));
    EXPECT_EQ("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
              sha256Hex(std::string(1000000, 'a')));
}
