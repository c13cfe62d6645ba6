#include "practice/aim_map_picture.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "practice/scatter_estimate.h"
#include "support/headless.h"
#include "support/text_mask.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
const Rgb CYAN{0, 255, 255};
const Rgb WHITE{255, 255, 255};
const Rgb BLACK{0, 0, 0};

// A colour as a bitmap of the current depth gives it back.
Rgb shown(const Rgb& c)
{
    BITMAP* b = create_bitmap(1, 1);
    putpixel(b, 0, 0, makecol(c.r, c.g, c.b));
    const Rgb out = colourAt(b, 0, 0);
    destroy_bitmap(b);
    return out;
}

ExpectedScoreGrid gridOf(int w, int h, float (*value)(float x, float y))
{
    ExpectedScoreGrid grid;
    grid.resize(w, h);
    float best = -1.0f;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            const float v = value(grid.cellX(column), grid.cellY(row));
            grid.at(column, row) = v;
            if (v > best) {
                best = v;
                grid.bestX = grid.cellX(column);
                grid.bestY = grid.cellY(row);
            }
        }
    grid.bestValue = best;
    return grid;
}

int heat(const Rgb& c)
{
    return c.r + c.g;
}

int countColour(BITMAP* b, const Rgb& colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += colourAt(b, x, y) == colour ? 1 : 0;
    return n;
}

// In the default depth and in the one the game falls back to.
class AimMapPictureTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, GetParam());
        wire = shown(Rgb{128, 128, 128});
    }
    void TearDown() override { startHeadless(640, 480, 32); }
    Rgb wire{0, 0, 0};
};

TEST_P(AimMapPictureTest, AHigherExpectedScoreIsAHotterColour)
{
    // Rising from left to right; the grid is coarser than the picture, as a real one may be.
    const ExpectedScoreGrid grid =
        gridOf(60, 60, [](float x, float) { return 5.0f + 10.0f * (x + 1.0f); });
    AimMapPicture picture(240);
    ASSERT_NE(picture.bitmap(), nullptr);
    AimMapMarks bare;
    bare.cornerScale = false;
    picture.render(grid, BoardRings::game(RIMS), nullptr, bare);
    BITMAP* b = picture.bitmap();

    for (int y : {60, 120, 200}) {
        int last = -1;
        int compared = 0;
        for (int x = 0; x < 240; ++x) {
            const Rgb c = colourAt(b, x, y);
            if (c == wire || c == WHITE || c == BLACK || c == CYAN)
                continue;  // the wires, texts and marker are not the map
            EXPECT_GE(heat(c), last) << "row " << y << " column " << x;
            last = heat(c);
            ++compared;
        }
        EXPECT_GT(compared, 150);
    }
    // The ends of the ramp: dark where the score is least, pale where it is most.
    const Rgb coldest = colourAt(b, 2, 200);
    const Rgb hottest = colourAt(b, 237, 200);
    EXPECT_LT(heat(coldest), 60);
    EXPECT_GT(heat(hottest), 450);
    EXPECT_GT(coldest.b, coldest.r);
}

TEST_P(AimMapPictureTest, TheRampSpansTheValuesOnTheBoard)
{
    // Nothing off the board, 10 to 12 on it: 10 must be cold and 12 hot, not both hot.
    const ExpectedScoreGrid grid = gridOf(120, 120, [](float x, float y) {
        return x * x + y * y >= 0.93f * 0.93f ? 0.0f : 11.0f + x;
    });
    AimMapPicture picture(240);
    picture.render(grid, RIMS, nullptr);
    // Away from the best point's marker on the right edge.
    EXPECT_LT(heat(colourAt(picture.bitmap(), 20, 80)), 100);
    EXPECT_GT(heat(colourAt(picture.bitmap(), 220, 80)), 400);
    EXPECT_LT(heat(colourAt(picture.bitmap(), 2, 2)), 60) << "off the board is the coldest";
}

TEST_P(AimMapPictureTest, TheBestPointIsMarkedWhereItIs)
{
    // A peak at the treble 19's side of the board, as a wide scatter gives.
    auto peak = [](float x, float y) {
        return 15.0f - 8.0f * ((x + 0.25f) * (x + 0.25f) + (y - 0.3f) * (y - 0.3f));
    };
    const ExpectedScoreGrid grid = gridOf(100, 100, peak);
    AimMapPicture picture(400);
    picture.render(grid, RIMS, nullptr);
    BITMAP* b = picture.bitmap();
    const int bx = picture.toPixel(grid.bestX);
    const int by = picture.toPixel(grid.bestY);
    EXPECT_NEAR(bx, 150, 3);
    EXPECT_NEAR(by, 260, 3);
    EXPECT_EQ(colourAt(b, bx, by), CYAN);
    EXPECT_GT(countColour(b, CYAN, bx - 15, by - 15, bx + 16, by + 16), 20);
    // Nowhere else on the board: the mirror point is as far from the edge but unmarked.
    EXPECT_EQ(countColour(b, CYAN, 400 - bx - 15, 400 - by - 15, 400 - bx + 16, 400 - by + 16), 0);
    // The map is hotter at the peak than away from it.
    EXPECT_GT(heat(colourAt(b, bx + 14, by + 14)), heat(colourAt(b, 330, 60)));
}

TEST_P(AimMapPictureTest, TheCornerScaleGivesTheRangeOnTheBoardAndTheCaptionWhoseMapItIs)
{
    auto peak = [](float x, float y) {
        return 16.0f - 8.0f * ((x + 0.25f) * (x + 0.25f) + (y - 0.3f) * (y - 0.3f));
    };
    const ExpectedScoreGrid grid = gridOf(120, 120, peak);
    AimMapPicture picture(480);
    picture.render(grid, RIMS, "T19 practice\n45 darts");
    // The range is that of the cells inside the double's outer edge, found here by hand.
    float low = 1e9f;
    float high = -1e9f;
    for (int row = 0; row < 120; ++row)
        for (int column = 0; column < 120; ++column) {
            const float x = grid.cellX(column);
            const float y = grid.cellY(row);
            if (x * x + y * y < 0.93f * 0.93f) {
                low = std::min(low, grid.at(column, row));
                high = std::max(high, grid.at(column, row));
            }
        }
    EXPECT_FLOAT_EQ(picture.low(), low);
    EXPECT_FLOAT_EQ(picture.high(), high);
    BITMAP* b = picture.bitmap();
    const int h = text_height(font);
    // The bar: hottest at its top, coldest at its bottom, right of its two numbers.
    const int barTop = 480 - 6 - 60;
    const int barX = 480 - 6 - 4;
    EXPECT_GT(heat(colourAt(b, barX, barTop + 2)), heat(colourAt(b, barX, barTop + 57)));
    char text[8];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(high));
    EXPECT_EQ(textMismatch(b, WHITE, barX - 4 - 4 - text_length(font, text), barTop, text), 0);
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(low));
    EXPECT_EQ(textMismatch(b, WHITE, barX - 4 - 4 - text_length(font, text), barTop + 60 - h, text),
              0);
    // The caption's two lines, the second at the bottom.
    EXPECT_EQ(textMismatch(b, WHITE, 6, 480 - 6 - 2 * (h + 2), "T19 practice"), 0);
    EXPECT_EQ(textMismatch(b, WHITE, 6, 480 - 6 - (h + 2), "45 darts"), 0);
}

TEST_P(AimMapPictureTest, TheGroupingIsAnEllipseRoundWhereTheDartsLandAndTheBiasAnArrowToIt)
{
    const ExpectedScoreGrid flat = [] {
        ExpectedScoreGrid g = gridOf(60, 60, [](float, float) { return 1.0f; });
        g.bestX = 0.0f;
        g.bestY = -0.5f;
        return g;
    }();
    // Darts 0.1 wide sideways and 0.05 up and down, landing 0.2 to the right on average.
    std::vector<PracticeDart> darts;
    for (int i = 0; i < 400; ++i) {
        const double t = 2.0 * M_PI * i / 400.0;
        darts.push_back({static_cast<float>(0.2 + 0.1 * std::sqrt(2.0) * std::cos(t)),
                         static_cast<float>(0.05 * std::sqrt(2.0) * std::sin(t)), 0.0f, 0.0f});
    }
    const ScatterEstimate estimate = ScatterEstimate::fromDarts(darts.data(), 400);
    AimMapPicture picture(400);
    AimMapMarks marks;
    marks.grouping = &estimate;
    marks.cornerScale = false;
    picture.render(flat, BoardRings::game(RIMS), nullptr, marks);
    BITMAP* b = picture.bitmap();
    // Centre (0.2, -0.5) is pixel (240, 100); the half axes are 20 and 10 pixels.
    auto whiteNear = [&](int x, int y) {
        return countColour(b, WHITE, x - 2, y - 2, x + 3, y + 3) > 0;
    };
    EXPECT_TRUE(whiteNear(260, 100));
    EXPECT_TRUE(whiteNear(220, 100));
    EXPECT_TRUE(whiteNear(240, 90));
    EXPECT_TRUE(whiteNear(240, 110));
    EXPECT_FALSE(whiteNear(240, 80)) << "the short axis is up and down";
    // The arrow runs from the aim (200, 100) to the middle, its head there.
    EXPECT_TRUE(whiteNear(215, 100));
    EXPECT_TRUE(whiteNear(234, 97));
    EXPECT_FALSE(whiteNear(200, 130)) << "nothing far from the grouping";
}

TEST_P(AimMapPictureTest, TheBoardsWiresAreDrawnOverTheMap)
{
    const ExpectedScoreGrid grid = gridOf(48, 48, [](float x, float y) { return 10.0f - x - y; });
    AimMapPicture picture(480);
    picture.render(grid, RIMS, nullptr);
    // The treble ring's inner outline (48 percent of 240 pixels) straight below the centre,
    // and a sector border between the 20 and the 1, at 9 degrees right of the top.
    EXPECT_EQ(colourAt(picture.bitmap(), 240, 240 + 115), wire);
    const double a = (270 + 9) * 3.14159265358979323846 / 180.0;
    bool wireNear = false;
    for (int d = -1; d <= 1; ++d)
        wireNear |= colourAt(picture.bitmap(), 240 + static_cast<int>(150 * std::cos(a)) + d,
                             240 + static_cast<int>(150 * std::sin(a))) == wire;
    EXPECT_TRUE(wireNear);
}

TEST_P(AimMapPictureTest, AFlatOrEmptyGridStillDraws)
{
    AimMapPicture picture(100);
    ExpectedScoreGrid flat = gridOf(10, 10, [](float, float) { return 7.0f; });
    picture.render(flat, RIMS, nullptr);
    const Rgb middle = colourAt(picture.bitmap(), 5, 50);
    EXPECT_GT(heat(middle), 60);
    EXPECT_LT(heat(middle), 450);
    ExpectedScoreGrid empty;
    picture.render(empty, RIMS, nullptr);
    EXPECT_LT(heat(colourAt(picture.bitmap(), 50, 50)), 60);
}

INSTANTIATE_TEST_SUITE_P(Depths, AimMapPictureTest, ::testing::Values(32, 16));

}  // namespace
