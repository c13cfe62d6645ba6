#include "loading/font_tint.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/headless.h"

namespace {

// Palette entries of the fixture: the font's fill, middle and rim greys, the yellows a
// 256-colour copy should find, and a blue background that no ink comes near.
enum Entry {
    FILL = 1,
    MIDDLE = 2,
    RIM = 3,
    YELLOW = 10,
    DARK_YELLOW = 11,
    DEEP_YELLOW = 12,
    BLUE = 20
};

void setFixturePalette()
{
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i] = RGB{0, 0, 0, 0};
    pal[FILL] = RGB{63, 63, 63, 0};
    pal[MIDDLE] = RGB{32, 32, 32, 0};
    pal[RIM] = RGB{8, 8, 8, 0};
    pal[YELLOW] = RGB{63, 63, 0, 0};
    pal[DARK_YELLOW] = RGB{32, 32, 0, 0};
    pal[DEEP_YELLOW] = RGB{8, 8, 0, 0};
    pal[BLUE] = RGB{0, 0, 63, 0};
    pal[255] = RGB{63, 63, 0, 0};
    select_palette(pal);
}

// A colour font of three letters, " ", "!" and "\"", 4 x 5 pixels each, grabbed from the
// grid the library reads: a fill ringed by a rim, with a middle grey between, as the
// game's own font is drawn.
FontPtr fixtureFont()
{
    const char* const rows[3][5] = {
        {"....", "....", "....", "....", "...."},
        {"RRRR", "RFFR", "RMMR", "RFFR", ".RR."},
        {"FMR.", "FMR.", "MR..", "R...", "...."},
    };
    BITMAP* grid = create_bitmap_ex(8, 3 * 5 + 1, 7);
    clear_to_color(grid, 255);
    for (int letter = 0; letter < 3; ++letter)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x) {
                const char c = rows[letter][y][x];
                const int index = c == 'F' ? FILL : c == 'M' ? MIDDLE : c == 'R' ? RIM : 0;
                putpixel(grid, 1 + letter * 5 + x, 1 + y, index);
            }
    FontPtr f(grab_font_from_bitmap(grid));
    destroy_bitmap(grid);
    return f;
}

class FontTintTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, GetParam());
        setFixturePalette();
    }
};

// The shade a pixel of the white text must have in the yellow copy, by its grey.
Rgb yellowFor(const Rgb& white)
{
    if (white.r > 200)
        return {255, 255, 0};
    if (white.r > 80)
        return {130, 130, 0};
    return {32, 32, 0};
}

bool near(const Rgb& a, const Rgb& b)
{
    // Within a step of the coarsest depth (five bits a channel).
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

}  // namespace

TEST_P(FontTintTest, the_copy_has_the_colours_shades_where_the_font_has_its_own)
{
    const FontPtr white = fixtureFont();
    ASSERT_TRUE(white);
    ASSERT_TRUE(is_color_font(white.get()));
    const FontPtr yellow = tintedFont(white.get(), InkRgb{255, 255, 0});
    ASSERT_TRUE(yellow);
    EXPECT_EQ(text_height(white.get()), text_height(yellow.get()));
    EXPECT_EQ(text_length(white.get(), " !\""), text_length(yellow.get(), " !\""));

    BITMAP* plain = create_bitmap(16, 8);
    BITMAP* tinted = create_bitmap(16, 8);
    const int blue = makecol(0, 0, 255);
    clear_to_color(plain, blue);
    clear_to_color(tinted, blue);
    textout_ex(plain, white.get(), " !\"", 0, 0, -1, -1);
    textout_ex(tinted, yellow.get(), " !\"", 0, 0, -1, -1);
    const Rgb background = colourAt(plain, 15, 7);
    int shades[3] = {0, 0, 0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgb was = colourAt(plain, x, y);
            const Rgb is = colourAt(tinted, x, y);
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            if (was == background) {
                EXPECT_EQ(background, is);
                continue;
            }
            const Rgb want = yellowFor(was);
            EXPECT_TRUE(near(want, is)) << is.r << "," << is.g << "," << is.b;
            ++shades[want.r > 200 ? 0 : want.r > 80 ? 1 : 2];
        }
    // Fill, middle and rim were all compared.
    EXPECT_GT(shades[0], 0);
    EXPECT_GT(shades[1], 0);
    EXPECT_GT(shades[2], 0);
    destroy_bitmap(plain);
    destroy_bitmap(tinted);
}

TEST_P(FontTintTest, a_monochrome_font_gets_no_copy)
{
    EXPECT_FALSE(tintedFont(font, InkRgb{255, 255, 0}));
    EXPECT_FALSE(tintedFont(nullptr, InkRgb{255, 255, 0}));
}

INSTANTIATE_TEST_SUITE_P(Depths, FontTintTest, ::testing::Values(8, 15, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "bpp";
                         });

TEST(TintedShade, scales_the_colour_by_the_pixels_brightness)
{
    struct Case {
        InkRgb pixel, colour;
        int brightest;
        InkRgb want;
    };
    const Case cases[] = {
        {{255, 255, 255}, {255, 255, 0}, 255, {255, 255, 0}},
        {{0, 0, 0}, {255, 255, 0}, 255, {0, 0, 0}},
        {{128, 128, 128}, {0, 255, 0}, 255, {0, 128, 0}},
        // The small font's pale blue foot: its luminance, 199 of 255.
        {{176, 204, 240}, {255, 160, 0}, 255, {199, 125, 0}},
        // A font whose brightest pixel is grey still reaches the colour itself.
        {{200, 200, 200}, {255, 96, 64}, 200, {255, 96, 64}},
        {{100, 100, 100}, {110, 110, 110}, 200, {55, 55, 55}},
        // Brighter than the brightest it was measured against: the colour, no more.
        {{255, 255, 255}, {0, 255, 255}, 200, {0, 255, 255}},
    };
    for (const Case& c : cases) {
        const InkRgb got = tintedShade(c.pixel, c.colour, c.brightest);
        EXPECT_EQ(c.want.r, got.r) << c.pixel.r << " in " << c.colour.r;
        EXPECT_EQ(c.want.g, got.g) << c.pixel.g << " in " << c.colour.g;
        EXPECT_EQ(c.want.b, got.b) << c.pixel.b << " in " << c.colour.b;
    }
}
