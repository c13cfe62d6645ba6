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
// here, that no code lacks a message or shares another's, and that only success is no error.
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
}
