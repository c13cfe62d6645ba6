#include "app/game.h"

#include <gtest/gtest.h>

#include "app/error_code.h"

TEST(GameStartup, ARefusedDepthIsTriedOnceMoreAtItsNeighbour)
{
    const int cases[][2] = {{32, 24}, {24, 32}, {16, 15}, {15, 16}, {8, 16}, {7, 16}, {0, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], secondTryDepth(c[0])) << "configured " << c[0];
}

TEST(GameStartup, EveryCodeHasItsMessage)
{
    const char* const expected[] = {
        "No error.\n",
        "Error initializing Allegro!\n",
        "Error installing keyboard module!\n",
        "Error installing mouse module!\n",
        "Error installing timer module!\n",
        "Error initializing graphics mode!\n",
        "Error installing sound module!\n",
        "Ran out of memory!!!\n",
    };
    for (int code = ERR_NONE; code <= ERR_MEMORY; ++code) {
        EXPECT_STREQ(expected[code], ErrorCode(code).message());
        EXPECT_EQ(code != ERR_NONE, ErrorCode(code).isError());
    }
}
