/*
 * Pins down the scene base type: the position it starts with, that its own draw and update do
 * nothing, and where a Board ends up when drawn through it. The fixture starts the headless
 * display before each test, so that bitmaps and colours can be made. Pictures are compared pixel
 * by pixel through colourAt, and mismatches are summed into one count, so a broken draw gives one
 * failure instead of thousands.
 */
#include "scene/object.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>

#include "board/board.h"
#include "support/headless.h"

namespace {

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
    }
    TempWorkDir dir;  // no pictures: the board paints itself
};

TEST_F(ObjectTest, StartsAtTheGivenPositionOrTheOrigin)
{
    const Object origin;
    EXPECT_EQ(origin.x, 0.0f);
    EXPECT_EQ(origin.y, 0.0f);
    const Object placed(-7, 123);
    EXPECT_EQ(placed.x, -7.0f);
    EXPECT_EQ(placed.y, 123.0f);
}

TEST_F(ObjectTest, BaseDrawAndUpdateChangeNothing)
{
    BITMAP* target = create_bitmap(32, 32);
    clear_to_color(target, makecol(9, 8, 7));
    Object object(3, 4);
    object.draw(target);
    object.update();
    EXPECT_EQ(object.x, 3.0f);
    EXPECT_EQ(object.y, 4.0f);
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            changed += colourAt(target, x, y) == (Rgb{9, 8, 7}) ? 0 : 1;
    EXPECT_EQ(changed, 0);
    destroy_bitmap(target);
}

// A subclass reached through the base: the board draws, but updating it does nothing.
TEST_F(ObjectTest, BoardUpdateThroughTheBaseChangesNothing)
{
    // The pointer owns the Board as an Object, so deleting it relies on the base having a virtual
    // destructor.
    std::unique_ptr<Object> object = std::make_unique<Board>(40);
    Board& board = static_cast<Board&>(*object);
    BITMAP* before = create_bitmap(40, 40);
    // The copy is taken before update runs, because afterwards the original pixels could no longer
    // be known.
    blit(board.bitmap.get(), before, 0, 0, 0, 0, 40, 40);
    object->update();
    EXPECT_EQ(object->x, 0.0f);
    EXPECT_EQ(object->y, 0.0f);
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            changed += colourAt(board.bitmap.get(), x, y) == colourAt(before, x, y) ? 0 : 1;
    EXPECT_EQ(changed, 0);
    destroy_bitmap(before);
}

TEST_F(ObjectTest, PositionsAreTruncatedTowardZeroWhenDrawn)
{
    const int size = 40;
    // Each position tells truncation from another rule: -0.5 becomes 0 where flooring gives -1,
    // and 7.99 becomes 7 where rounding gives 8.
    const struct {
        float x, y;
        int left, top;
    } cases[] = {
        {12.9f, -0.5f, 12, 0},
        {-0.5f, 12.9f, 0, 12},
        {3.0f, 7.99f, 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Board board(size);
        // A unique corner pixel shows exactly where the bitmap's origin lands.
        putpixel(board.bitmap.get(), 0, 0, makecol(0, 200, 100));
        board.x = c.x;
        board.y = c.y;
        BITMAP* target = create_bitmap(100, 100);
        clear_to_color(target, makecol(9, 8, 7));
        Object& object = board;
        object.draw(target);

        int wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // The far edges are exclusive: in the first case the board covers columns 12 to 51
                // and rows 0 to 39, and everything else must keep the background.
                const bool inside =
                    x >= c.left && y >= c.top && x < c.left + size && y < c.top + size;
                const Rgb expected =
                    inside ? colourAt(board.bitmap.get(), x - c.left, y - c.top) : Rgb{9, 8, 7};
                wrong += colourAt(target, x, y) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(colourAt(target, c.left, c.top) == (Rgb{0, 200, 100}));
        destroy_bitmap(target);
    }
}

}  // namespace
