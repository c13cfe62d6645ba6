/*
 * Checks which fonts and cursor the game ends up with when its files are missing, of the wrong
 * kind or usable. Each test puts files in a temporary working directory, calls loadFonts and
 * compares the resulting pointers with Allegro's own font and mouse_sprite.
 */
#include "loading/fonts.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "support/datafile_writer.h"
#include "support/headless.h"

namespace {

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
    void TearDown() override { freeFonts(); }

    TempWorkDir dir;
};

void expectLibraryFallbacks()
{
    EXPECT_EQ(nullptr, fontData.get());
    EXPECT_EQ(font, smallFont);
    EXPECT_EQ(font, bigFont);
    EXPECT_EQ(mouse_sprite, cursorSprite);
}

}  // namespace

TEST_F(FontsTest, WithoutAnyFileTheLibraryFontAndArrowAreUsed)
{
    loadFonts();
    expectLibraryFallbacks();
}

TEST_F(FontsTest, ADatafileWithoutTwoFontsAndAPaletteIsTreatedAsMissing)
{
    // The first case has the right number of objects but the wrong types, so counting alone would
    // not reject it.
    const std::vector<std::vector<DatafileObject>> wrong = {
        {sampleObject(10), sampleObject(10), sampleObject(10)},
        {rawObject("x")},
        {},
    };
    for (const auto& objects : wrong) {
        writeDatafile("font.dat", objects);
        loadFonts();
        expectLibraryFallbacks();
        freeFonts();
    }
}

TEST_F(FontsTest, ACursorPictureIsUsedAndFreedBackToTheArrow)
{
    BITMAP* picture = create_bitmap(6, 9);
    clear_to_color(picture, makecol(1, 2, 3));
    save_bitmap("cursor.tga", picture, nullptr);
    destroy_bitmap(picture);

    loadFonts();
    ASSERT_NE(mouse_sprite, cursorSprite);
    // Unequal sides would reveal a swapped width and height.
    EXPECT_EQ(6, cursorSprite->w);
    EXPECT_EQ(9, cursorSprite->h);
    freeFonts();
    EXPECT_EQ(mouse_sprite, cursorSprite);
}

TEST_F(FontsTest, AnUnreadableCursorPictureGivesTheArrow)
{
    // The length 4 is given because the bytes contain zeros, and the first would otherwise end the
    // string.
    dir.write("cursor.tga", std::string("\x00\x00\x02\x00", 4) + std::string(40, '\xff'));
    loadFonts();
    EXPECT_EQ(mouse_sprite, cursorSprite);
}
