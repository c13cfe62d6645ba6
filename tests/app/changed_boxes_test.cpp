#include "app/changed_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string listed(const ChangedBoxes& changed)
{
    std::string text;
    for (int i = 0; i < changed.count(); ++i) {
        const PresentBox& b = changed.boxes()[i];
        text += (i ? " " : "") + std::to_string(b.x) + "," + std::to_string(b.y) + "+" +
                std::to_string(b.w) + "x" + std::to_string(b.h);
    }
    return text;
}

struct BoxesCase {
    const char* name;
    std::vector<PresentBox> added;
    const char* expected;
};

}  // namespace

// Boxes stay inside the 100 x 80 frame, and overlapping ones become one, so no pixel is
// composed or copied twice; a box that joins two others merges all three.
TEST(ChangedBoxesTest, BoxesAreClippedAndOverlapsMerged)
{
    const std::vector<BoxesCase> cases = {
        {"apart", {{10, 10, 5, 5}, {50, 50, 5, 5}}, "10,10+5x5 50,50+5x5"},
        {"touching edges stay apart", {{10, 10, 5, 5}, {15, 10, 5, 5}}, "10,10+5x5 15,10+5x5"},
        {"overlapping", {{10, 10, 10, 10}, {15, 15, 10, 10}}, "10,10+15x15"},
        {"a bridge between two", {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 5, 30, 2}}, "0,0+40x10"},
        {"past the edges", {{-5, -5, 10, 10}, {95, 75, 10, 10}}, "0,0+5x5 95,75+5x5"},
        {"wholly outside or empty", {{-20, 0, 10, 10}, {100, 0, 5, 5}, {10, 10, 0, 4}}, ""},
    };
    for (const BoxesCase& c : cases) {
        ChangedBoxes changed(100, 80);
        for (const PresentBox& box : c.added)
            changed.add(box);
        EXPECT_EQ(c.expected, listed(changed)) << c.name;
    }
}

// Past the most boxes it holds, nothing is lost: the last box grows over the rest.
TEST(ChangedBoxesTest, MoreBoxesThanHeldAreAllCovered)
{
    ChangedBoxes changed(400, 10);
    const int n = ChangedBoxes::MOST_BOXES + 3;
    for (int i = 0; i < n; ++i)
        changed.add(PresentBox{i * 20, 0, 2, 2});
    EXPECT_LE(changed.count(), ChangedBoxes::MOST_BOXES);
    for (int i = 0; i < n; ++i) {
        bool covered = false;
        for (int k = 0; k < changed.count(); ++k) {
            const PresentBox& b = changed.boxes()[k];
            covered = covered || (b.x <= i * 20 && i * 20 + 2 <= b.x + b.w && b.y == 0 && b.h >= 2);
        }
        EXPECT_TRUE(covered) << "box " << i;
    }
}
