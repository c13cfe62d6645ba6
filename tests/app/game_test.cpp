#include "app/game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/error_code.h"

TEST(GameStartup, ARefusedDepthIsTriedOnceMoreAtItsNeighbour)
{
    const int cases[][2] = {{32, 24}, {24, 32}, {16, 15}, {15, 16}, {8, 16}, {7, 16}, {0, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], secondTryDepth(c[0])) << "configured " << c[0];
}

// The texts themselves are checked where a start-up really fails (tests/e2e/test_startup.py);
// here, that no code lacks a message or shares another's, that only success is no error, and
// that a code beyond either end of the table still reads as an error with a message.
TEST(GameStartup, EveryCodeHasAMessageOfItsOwn)
{
    std::set<std::string> seen;
    for (int code = ERR_NONE; code <= ERR_MEMORY; ++code) {
        const char* const message = ErrorCode(code).message();
        ASSERT_NE(message, nullptr) << code;
        const std::string text(message);
        EXPECT_GT(text.size(), 1u) << code;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, ended: " << code;
        EXPECT_TRUE(seen.insert(text).second) << "shared message: " << text;
        EXPECT_EQ(code != ERR_NONE, ErrorCode(code).isError());
    }
    const std::string unknown = ErrorCode(ERR_MEMORY + 1).message();
    EXPECT_EQ(seen.count(unknown), 0u) << unknown;
    for (const int outside : {ERR_NONE - 1, ERR_MEMORY + 1, 1000}) {
        EXPECT_TRUE(ErrorCode(outside).isError()) << outside;
        EXPECT_EQ(unknown, ErrorCode(outside).message()) << outside;
    }
}
