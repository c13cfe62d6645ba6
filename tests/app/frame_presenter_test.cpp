#include "app/frame_presenter.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/headless.h"

namespace {

class FramePresenterTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        startHeadless(320, 200, GetParam());
        // In 8 bits makecol picks from the palette, which must hold distinct colours.
        select_palette(default_palette);
        frame = create_bitmap(320, 200);
        target = create_bitmap(320, 200);
        clear_to_color(frame, makecol(0, 16, 32));
        clear_to_color(target, makecol(255, 255, 255));
    }
    void TearDown() override
    {
        destroy_bitmap(frame);
        destroy_bitmap(target);
    }

    int pixelsUnlikeFrame() const
    {
        int n = 0;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x)
                n += getpixel(frame, x, y) == getpixel(target, x, y) ? 0 : 1;
        return n;
    }

    // A 12 x 12 "pointer" at (x, y) over a frame otherwise cleared.
    void pointerAt(int x, int y)
    {
        clear_to_color(frame, makecol(0, 16, 32));
        rectfill(frame, x, y, x + 11, y + 11, makecol(255, 255, 0));
    }

    BITMAP* frame = nullptr;
    BITMAP* target = nullptr;
    FramePresenter presenter;
};

}  // namespace

// The first frame is copied whole; from there a still frame copies nothing.
TEST_P(FramePresenterTest, first_frame_is_whole_and_a_still_one_copies_nothing)
{
    ASSERT_EQ(presenter.present(frame, target), 1);
    EXPECT_EQ(presenter.boxes()[0].w * presenter.boxes()[0].h, 320 * 200);
    EXPECT_EQ(pixelsUnlikeFrame(), 0);
    EXPECT_EQ(presenter.present(frame, target), 0);
    EXPECT_EQ(presenter.present(frame, target), 0);
}

// The frame is compared with the screen itself, so what something else drew there is
// found and covered by the next present, and only that.
TEST_P(FramePresenterTest, what_was_drawn_past_it_on_the_screen_is_covered)
{
    presenter.present(frame, target);
    rectfill(target, 40, 50, 89, 69, makecol(1, 2, 3));
    ASSERT_EQ(presenter.present(frame, target), 1);
    const PresentBox box = presenter.boxes()[0];
    EXPECT_EQ(std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.w) +
                  "x" + std::to_string(box.h),
              "40,50 50x20");
    EXPECT_EQ(pixelsUnlikeFrame(), 0);
}

// Given boxes are copied alone, as the caller vouches that nothing else changed; a
// compare after them finds only what changed since.
TEST_P(FramePresenterTest, given_boxes_are_copied_alone)
{
    pointerAt(20, 30);
    presenter.present(frame, target);
    pointerAt(200, 120);
    putpixel(frame, 300, 5, makecol(255, 0, 255));  // outside the boxes: left for later
    const PresentBox moved[] = {{20, 30, 12, 12}, {200, 120, 12, 12}};
    ASSERT_EQ(presenter.presentBoxes(frame, target, moved, 2), 2);
    EXPECT_EQ(pixelsUnlikeFrame(), 1);
    pointerAt(100, 60);
    putpixel(frame, 300, 5, makecol(255, 0, 255));
    ASSERT_EQ(presenter.present(frame, target), 3);
    EXPECT_EQ(presenter.boxes()[0].y, 5);
    EXPECT_EQ(presenter.boxes()[1].y, 60);
    EXPECT_EQ(presenter.boxes()[2].y, 120);
    EXPECT_EQ(pixelsUnlikeFrame(), 0);
}

// A screen of another size cannot be compared row for row: every present copies whole.
TEST_P(FramePresenterTest, a_target_of_another_size_gets_the_whole_frame_each_time)
{
    BITMAP* wider = create_bitmap(400, 200);
    clear_to_color(wider, makecol(255, 255, 255));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(presenter.present(frame, wider), 1) << "present " << i;
        EXPECT_EQ(presenter.boxes()[0].w * presenter.boxes()[0].h, 320 * 200);
    }
    EXPECT_EQ(getpixel(wider, 319, 199), getpixel(frame, 319, 199));
    EXPECT_EQ(getpixel(wider, 320, 0), makecol(255, 255, 255));
    destroy_bitmap(wider);
}

TEST_P(FramePresenterTest, a_moved_pointer_copies_its_old_and_new_boxes)
{
    pointerAt(20, 30);
    presenter.present(frame, target);
    pointerAt(200, 120);
    ASSERT_EQ(presenter.present(frame, target), 2);
    const PresentBox old = presenter.boxes()[0];
    const PresentBox now = presenter.boxes()[1];
    EXPECT_EQ(std::to_string(old.x) + "," + std::to_string(old.y) + " " + std::to_string(old.w) +
                  "x" + std::to_string(old.h),
              "20,30 12x12");
    EXPECT_EQ(std::to_string(now.x) + "," + std::to_string(now.y) + " " + std::to_string(now.w) +
                  "x" + std::to_string(now.h),
              "200,120 12x12");
    EXPECT_EQ(pixelsUnlikeFrame(), 0);
}

TEST_P(FramePresenterTest, the_screen_always_holds_the_whole_frame)
{
    std::srand(11);
    presenter.present(frame, target);
    for (int step = 0; step < 60; ++step) {
        // Scattered changes of every size, some touching the edges, some undoing the last.
        const int shapes = 1 + std::rand() % 30;
        for (int i = 0; i < shapes; ++i) {
            const int x = std::rand() % 340 - 10;
            const int y = std::rand() % 220 - 10;
            rectfill(frame, x, y, x + std::rand() % 90, y + std::rand() % 40,
                     makecol(std::rand() % 256, std::rand() % 256, std::rand() % 256));
        }
        if (step % 17 == 0) {
            presenter.invalidate();
            clear_to_color(target, makecol(9, 9, 9));  // as the game-over overlay draws past it
        }
        const int boxes = presenter.present(frame, target);
        EXPECT_LE(boxes, FramePresenter::MOST_BOXES);
        ASSERT_EQ(pixelsUnlikeFrame(), 0) << "step " << step;
    }
}

TEST_P(FramePresenterTest, most_of_the_frame_changed_is_copied_whole)
{
    presenter.present(frame, target);
    rectfill(frame, 0, 0, 319, 120, makecol(200, 0, 0));
    ASSERT_EQ(presenter.present(frame, target), 1);
    EXPECT_EQ(presenter.boxes()[0].w * presenter.boxes()[0].h, 320 * 200);
    EXPECT_EQ(pixelsUnlikeFrame(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, FramePresenterTest, ::testing::Values(8, 15, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "bit";
                         });
