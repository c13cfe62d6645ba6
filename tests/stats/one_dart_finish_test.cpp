#include <gtest/gtest.h>

#include "stats/one_dart_finish.h"

namespace {

struct FinishCase {
    int score;
    bool straightOut;  // no double out
    bool doubleOut;
};

// Under double out only 2..40 even; straight out also singles, trebles and both bulls.
const FinishCase cases[] = {
    {1, true, false},   {2, true, true},    {20, true, true},   {21, true, false},
    {23, false, false}, {25, true, false},  {38, true, true},   {39, true, false},
    {40, true, true},   {41, false, false}, {42, true, false},  {50, true, false},
    {51, true, false},  {57, true, false},  {58, false, false}, {59, false, false},
    {60, true, false},  {61, false, false}, {0, false, false},  {-2, false, false},
};

TEST(OneDartFinish, ScoresUnderEachRule)
{
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(oneDartFinish(c.score, {501, false, false}), c.straightOut);
        EXPECT_EQ(oneDartFinish(c.score, {501, false, true}), c.doubleOut);
    }
}

TEST(OneDartFinish, NotBeforeTheOpeningDouble)
{
    EXPECT_FALSE(oneDartFinish(40, {40, true, true}));  // still waiting to start
    EXPECT_TRUE(oneDartFinish(40, {41, true, true}));
}

}  // namespace
