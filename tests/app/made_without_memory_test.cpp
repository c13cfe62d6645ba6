#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/board.h"
#include "platform/process_control.h"
#include "practice/aim_map_picture.h"
#include "practice/aim_map_sheet.h"
#include "scene/pad.h"
#include "settings/settings.h"
#include "support/headless.h"

namespace {

class MadeWithoutMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(640, 480, 32); }
    TempWorkDir dir;
};

// What the game makes is made whole or not at all: a bitmap it has no memory for is a
// failure that says so, where a part made directly would draw nothing. 8000 x 8000 in 32
// bits is 256 MB, sixteen times what the child may take and more than the heap that the
// tests run before it in the same process leave free; each part is made small first, to
// show that the limit, not the part, is what fails.
TEST_F(MadeWithoutMemoryTest, APartWithoutMemoryForItsBitmapSaysSo)
{
    const struct {
        const char* what;
        std::function<std::string(int side)> make;  // the failure's message; "" when made
        std::string said;
    } cases[] = {
        {"the board",
         [](int side) { return Board::make(side, Settings().rims).error(); },
         "not enough memory to paint the board"},
        {"the pad", [](int side) { return Pad::make(0, 0, side).error(); },
         "not enough memory to paint the aiming pad"},
        {"an aim map's picture", [](int side) { return AimMapPicture::make(side).error(); },
         "not enough memory to draw the aim map"},
        {"an aim map's sheet",
         [](int side) { return AimMapSheet::make(side, side, false).error(); },
         "not enough memory to draw the aim map"},
    };
    const ChildLimits tight{16u << 20, 10, 10000};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ("", c.make(160));
        const ChildOutcome outcome =
            runInChild(tight, [&c] { return c.make(8000) == c.said; });
        EXPECT_EQ(outcome, ChildOutcome::Passed);
    }
}

}  // namespace
