#include <gtest/gtest.h>

#include <memory>

#include "platform/process_control.h"
#include "scene/pad.h"
#include "support/headless.h"

namespace {

class PadMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(640, 480, 32); }
    TempWorkDir dir;
};

// The game's pad is made whole or not at all: a picture it has no memory to stretch is a
// failure that says so, where a pad made directly would draw nothing.
TEST_F(PadMemoryTest, APadWithoutMemoryForItsPictureCannotBeMade)
{
    const Result<std::unique_ptr<Pad>> made = Pad::make(480, 240, 160);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_NE(made.value()->scaled.get(), nullptr);
    // 4000 x 4000 in 32 bits is 64 MB, four times what the child may take.
    const ChildLimits tight{16u << 20, 10, 10000};
    const ChildOutcome outcome = runInChild(tight, [] {
        const Result<std::unique_ptr<Pad>> starved = Pad::make(0, 0, 4000);
        return !starved.ok() && starved.error() == "not enough memory to paint the aiming pad";
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

}  // namespace
