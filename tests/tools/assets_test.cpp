// The generated pictures, fonts and sounds, read through the game's own loaders.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "caller/call_words.h"
#include "caller/caller_voice.h"
#include "hud/score_board.h"
#include "hud/sound.h"
#include "loading/file_guard.h"
#include "loading/fonts.h"
#include "match/hud_text.h"
#include "settings/settings.h"
#include "support/headless.h"

namespace {

// The build writes the assets to <build>/assets and this test to <build>/tests;
// TARVELIN_ASSETS points elsewhere when set.
std::string assetDir()
{
    if (const char* dir = std::getenv("TARVELIN_ASSETS"))
        return dir;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "assets";
    std::string path(self, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/assets";
}

std::string asset(const std::string& name)
{
    return assetDir() + "/" + name;
}

void copyIntoWorkDir(const std::string& name)
{
    std::ifstream in(asset(name), std::ios::binary);
    std::ofstream out(name, std::ios::binary);
    out << in.rdbuf();
}

bool isMask(BITMAP* bmp, int x, int y)
{
    return getpixel(bmp, x, y) == bitmap_mask_color(bmp);
}

int brightness(const Rgb& c)
{
    return (c.r * 30 + c.g * 59 + c.b * 11) / 100;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        for (const char* name : {"score1.tga", "score2.tga", "numbers.tga", "pad.tga", "holder.tga",
                                 "dart.tga", "cursor.tga", "mark.tga", "font.dat", "sounds.dat",
                                 "caller.dat"})
            ASSERT_EQ(access(asset(name).c_str(), R_OK), 0)
                << asset(name) << " is missing: build the tarvelin_assets target";
    }
};

// Mean colour of a rectangle.
Rgb mean(BITMAP* bmp, int x, int y, int w, int h)
{
    long r = 0, g = 0, b = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const Rgb c = colourAt(bmp, i, j);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    const long n = static_cast<long>(w) * h;
    return Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST_F(AssetsTest, ScorePicturesGiveTheGraphicalScoreBoardForTheDefaultStrip)
{
    TempWorkDir dir;
    for (const char* name : {"score1.tga", "score2.tga", "numbers.tga"})
        copyIntoWorkDir(name);
    ScoreBoard board(480, 0, Settings());
    ASSERT_TRUE(board.complete());

    EXPECT_EQ(board.normalImage.get()->w, 160);
    EXPECT_EQ(board.highlightImage.get()->w, board.normalImage.get()->w);
    EXPECT_EQ(board.highlightImage.get()->h, board.normalImage.get()->h);
    const int ch = board.normalImage.get()->h / 4;
    const int g = board.digitImage.get()->w / 10;
    EXPECT_EQ(board.digitImage.get()->w % 10, 0);
    // Three glyphs from the field's left + 6 must stay inside the field, and the glyphs,
    // drawn 4 below the row's top, inside the row.
    EXPECT_LE(6 + 3 * g + 2, (board.normalImage.get()->w / 2) / 2);
    EXPECT_LE(4 + board.digitImage.get()->h, ch);
}

TEST_F(AssetsTest, HighlightedCellsStandOutAndTheNumberRowIsTheSameInBothPictures)
{
    BITMAP* normal = loadPicture(asset("score1.tga").c_str());
    BITMAP* lit = loadPicture(asset("score2.tga").c_str());
    ASSERT_TRUE(normal && lit);
    const int hw = normal->w / 2;
    const int ch = normal->h / 4;
    struct Cell {
        int x, y, w;
    };
    const Cell cells[] = {{0, 0, hw},           {hw, 0, hw},
                          {0, 2 * ch, hw / 2},  {hw / 2, 2 * ch, hw / 2},
                          {hw, 2 * ch, hw / 2}, {(3 * hw) / 2, 2 * ch, hw / 2},
                          {0, 3 * ch, hw},      {hw, 3 * ch, hw}};
    for (const Cell& c : cells) {
        const Rgb a = mean(normal, c.x, c.y, c.w, ch);
        const Rgb b = mean(lit, c.x, c.y, c.w, ch);
        EXPECT_GT(std::abs(brightness(a) - brightness(b)), 60) << "cell at " << c.x << "," << c.y;
    }
    for (int y = ch; y < 2 * ch; ++y)
        for (int x = 0; x < 2 * hw; ++x)
            ASSERT_EQ(colourAt(normal, x, y), colourAt(lit, x, y)) << x << "," << y;
    destroy_bitmap(normal);
    destroy_bitmap(lit);
}

TEST_F(AssetsTest, DigitGlyphsAreDistinctAndLetTheNumberRowShowThrough)
{
    TempWorkDir dir;
    for (const char* name : {"score1.tga", "score2.tga", "numbers.tga"})
        copyIntoWorkDir(name);
    ScoreBoard board(480, 0, Settings());
    ASSERT_TRUE(board.complete());
    BITMAP* strip = board.digitImage.get();
    const int g = strip->w / 10;

    std::set<std::vector<bool>> shapes;
    for (int d = 0; d < 10; ++d) {
        std::vector<bool> shape;
        for (int y = 0; y < strip->h; ++y)
            for (int x = 0; x < g; ++x)
                shape.push_back(!isMask(strip, d * g + x, y));
        const auto ink = std::count(shape.begin(), shape.end(), true);
        EXPECT_GT(ink, 8) << "digit " << d;
        EXPECT_LT(ink, static_cast<long>(shape.size())) << "digit " << d;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 10u);

    // Player 1's 987: the ones digit lands at 486 + 2 * (g + 1), 34 on the screen.
    BITMAP* target = create_bitmap(640, 480);
    board.drawState(target, 0, 987, 501, 0, 0);
    const int ch = board.normalImage.get()->h / 4;
    const int x0 = 480 + 6 + 2 * (g + 1);
    const int y0 = ch + 4;
    for (int y = 0; y < strip->h; ++y) {
        for (int x = 0; x < g; ++x) {
            const Rgb shown = colourAt(target, x0 + x, y0 + y);
            const Rgb expected = isMask(strip, 7 * g + x, y)
                                     ? colourAt(board.normalImage.get(), x0 + x - 480, y0 + y)
                                     : colourAt(strip, 7 * g + x, y);
            ASSERT_EQ(shown, expected) << x << "," << y;
        }
    }
    destroy_bitmap(target);
}

TEST_F(AssetsTest, FontDatafileHoldsASmallAndABigColourFontAndAPalette)
{
    DATAFILE* data = loadDatafileSafely(asset("font.dat").c_str());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data[0].type, DAT_FONT);
    ASSERT_EQ(data[1].type, DAT_FONT);
    ASSERT_EQ(data[2].type, DAT_PALETTE);
    EXPECT_EQ(data[3].type, DAT_END);

    FONT* small = static_cast<FONT*>(data[0].dat);
    FONT* big = static_cast<FONT*>(data[1].dat);
    EXPECT_GE(text_height(small), 14);
    EXPECT_LE(text_height(small), 16);
    EXPECT_GE(text_height(big), 22);
    EXPECT_LE(text_height(big), 28);
    EXPECT_TRUE(is_color_font(small));
    EXPECT_TRUE(is_color_font(big));
    // The game-over panel is as wide as its small-font line plus 30; the big-font winner
    // line should fit in it.
    EXPECT_LE(text_length(big, "Player 2 is the winner!"),
              text_length(small, "press any key to continue...") + 30);

    set_palette(static_cast<RGB*>(data[2].dat));
    BITMAP* bmp = create_bitmap(64, 64);
    const int background = makecol(0, 0, 255);
    for (FONT* f : {small, big}) {
        for (int c = 32; c <= 126; ++c) {
            const char text[2] = {static_cast<char>(c), 0};
            EXPECT_GT(text_length(f, text), 0) << "character " << c;
            if (c == ' ')
                continue;
            clear_to_color(bmp, background);
            textout_ex(bmp, f, text, 2, 2, -1, -1);
            std::set<int> colours;
            for (int y = 0; y < bmp->h; ++y)
                for (int x = 0; x < bmp->w; ++x)
                    if (getpixel(bmp, x, y) != background)
                        colours.insert(getpixel(bmp, x, y));
            // Drawn in its own colours: a light face and a dark rim at least.
            ASSERT_GE(colours.size(), 2u) << "character " << c;
        }
    }
    // The small font's face is light, the big one's warm: both glyphs keep their colours.
    clear_to_color(bmp, background);
    textout_ex(bmp, big, "I", 2, 2, -1, -1);
    int warmest = 0;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            const Rgb c = colourAt(bmp, x, y);
            warmest = std::max(warmest, c.r - c.b);
        }
    EXPECT_GT(warmest, 100);
    destroy_bitmap(bmp);
    unload_datafile(data);
}

TEST_F(AssetsTest, GameLoadsItsFontsAndPointerFromTheWorkingDirectory)
{
    TempWorkDir dir;
    copyIntoWorkDir("font.dat");
    copyIntoWorkDir("cursor.tga");
    loadFonts();
    EXPECT_NE(smallFont, font);
    EXPECT_NE(bigFont, font);
    EXPECT_LT(text_height(smallFont), text_height(bigFont));
    ASSERT_NE(cursorSprite, mouse_sprite);
    // The game draws the pointer with its top-left at the mouse: the tip is that pixel.
    EXPECT_FALSE(isMask(cursorSprite, 0, 0));
    EXPECT_TRUE(isMask(cursorSprite, cursorSprite->w - 1, 0));
    freeFonts();
}

// The fonts live inside "font.dat": once it is freed, or loaded again without the file,
// text must be drawn with the library's font rather than through the freed datafile.
TEST_F(AssetsTest, FontsGoBackToTheLibraryFontWhenTheirFileGoes)
{
    TempWorkDir dir;
    copyIntoWorkDir("font.dat");
    loadFonts();
    ASSERT_NE(smallFont, font);
    freeFonts();
    EXPECT_EQ(smallFont, font);
    EXPECT_EQ(bigFont, font);
    EXPECT_EQ(fontData.get(), nullptr);

    loadFonts();
    loadFonts();  // a second load takes the place of the first
    EXPECT_NE(smallFont, font);
    EXPECT_GT(text_length(bigFont, "Game Over!"), 0);
    ASSERT_EQ(std::remove("font.dat"), 0);
    loadFonts();
    EXPECT_EQ(smallFont, font);
    EXPECT_EQ(bigFont, font);
    freeFonts();
}

// A figure drawn in the small font's copy in an ink has ink exactly where the white one has,
// and there the ink's shades: the fill in the ink itself, the dark rim still dark.
TEST_F(AssetsTest, TheSmallFontIsCopiedInEachInkAtEveryDepthAndFreedWithIt)
{
    TempWorkDir dir;
    copyIntoWorkDir("font.dat");
    for (int depth : {8, 15, 16, 24, 32}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        startHeadless(640, 480, depth);
        loadFonts();
        ASSERT_NE(font, smallFont);
        for (int i = 0; i < INK_COUNT; ++i) {
            const Ink ink = static_cast<Ink>(i);
            const HudPen pen = hudPen(smallFont, ink);
            ASSERT_EQ(tintedSmallFont(ink), pen.font);
            ASSERT_NE(nullptr, pen.font);
            EXPECT_EQ(-1, pen.colour);
        }
        const HudPen yellow = hudPen(smallFont, Ink::Yellow);
        const int w = text_length(smallFont, "0.00");
        ASSERT_EQ(w, text_length(yellow.font, "0.00"));
        BITMAP* white = create_bitmap(w, text_height(smallFont));
        BITMAP* tinted = create_bitmap(w, text_height(smallFont));
        // The mask colour is no ink of either font: the copies keep clear of it.
        const int back = bitmap_mask_color(white);
        clear_to_color(white, back);
        clear_to_color(tinted, back);
        textout_ex(white, smallFont, "0.00", 0, 0, -1, -1);
        textout_ex(tinted, yellow.font, "0.00", 0, 0, yellow.colour, -1);
        int brightest = 0;
        int darkest = 255;
        int warmest = 0;
        for (int y = 0; y < white->h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool ink = getpixel(white, x, y) != back;
                ASSERT_EQ(ink, getpixel(tinted, x, y) != back) << x << "," << y;
                if (!ink)
                    continue;
                const Rgb is = colourAt(tinted, x, y);
                // Yellow: red and green alike, far more than blue. In 256 colours the
                // palette, made for the fonts, has only their gold for it.
                if (depth > 8) {
                    EXPECT_LE(std::abs(is.r - is.g), 8) << x << "," << y;
                    EXPECT_LE(is.b, 8) << x << "," << y;
                }
                brightest = std::max(brightest, is.r);
                darkest = std::min(darkest, is.r);
                warmest = std::max(warmest, is.r - is.b);
            }
        EXPECT_GT(brightest, 230);
        EXPECT_LT(darkest, 60);
        EXPECT_GT(warmest, 100);
        destroy_bitmap(white);
        destroy_bitmap(tinted);

        freeFonts();
        for (int i = 0; i < INK_COUNT; ++i)
            EXPECT_EQ(nullptr, tintedSmallFont(static_cast<Ink>(i)));
        // The library's font is one colour: it is drawn in the ink as it is.
        const HudPen library = hudPen(smallFont, Ink::Green);
        EXPECT_EQ(font, library.font);
        EXPECT_EQ(makecol(0, 255, 0), library.colour);
    }
    startHeadless(640, 480, 32);
}

int sampleAt(const SAMPLE* s, unsigned i)
{
    return static_cast<const unsigned short*>(s->data)[i] - 0x8000;
}

// How fast the wave moves against how far it swings: about 2 pi f / rate for a tone of
// frequency f, so it tells a low buzz from a bell.
double steepness(const SAMPLE* s)
{
    double moved = 0;
    double swing = 0;
    for (unsigned i = 1; i < s->len; ++i) {
        moved += std::abs(sampleAt(s, i) - sampleAt(s, i - 1));
        swing += std::abs(sampleAt(s, i));
    }
    return moved / swing;
}

TEST_F(AssetsTest, SoundsDatafileHoldsSevenShortSamplesInTheGameOrder)
{
    DATAFILE* data = loadDatafileSafely(asset("sounds.dat").c_str());
    ASSERT_NE(data, nullptr);
    for (int k = 0; k < SAMPLE_COUNT; ++k)
        ASSERT_EQ(data[k].type, DAT_SAMPLE) << "object " << k;
    EXPECT_EQ(data[SAMPLE_COUNT].type, DAT_END);

    const SAMPLE* s[SAMPLE_COUNT];
    for (int k = 0; k < SAMPLE_COUNT; ++k) {
        s[k] = static_cast<const SAMPLE*>(data[k].dat);
        EXPECT_EQ(s[k]->bits, 16);
        EXPECT_EQ(s[k]->stereo, 0);
        EXPECT_TRUE(s[k]->freq == 22050 || s[k]->freq == 44100);
        EXPECT_GE(s[k]->len, s[k]->freq / 20u) << "sample " << k;
        EXPECT_LE(s[k]->len, 2u * s[k]->freq) << "sample " << k;
        int loudest = 0;
        for (unsigned i = 0; i < s[k]->len; ++i)
            loudest = std::max(loudest, std::abs(sampleAt(s[k], i)));
        EXPECT_GT(loudest, 16000) << "sample " << k;
        // Silent at the end, so a cut-off sample does not click.
        EXPECT_LT(std::abs(sampleAt(s[k], s[k]->len - 1)), 600) << "sample " << k;
    }
    // The thud comes with every throw and is the shortest; the fanfare is the longest.
    for (int k = 0; k < SAMPLE_COUNT; ++k) {
        if (k != SND_THUD) {
            EXPECT_LT(s[SND_THUD]->len, s[k]->len) << "sample " << k;
        }
        if (k != SND_WIN) {
            EXPECT_GT(s[SND_WIN]->len, s[k]->len) << "sample " << k;
        }
    }
    // The bust is a low buzz; the ring sounds are tones well above it.
    for (SampleId tone : {SND_OUTER_BULL, SND_BULL, SND_DOUBLE, SND_TRIPLE})
        EXPECT_GT(steepness(s[tone]), 3 * steepness(s[SND_BUST])) << tone;
    unload_datafile(data);
}

TEST_F(AssetsTest, PadIsTheBoardPaintedSmallWithTheDefaultRims)
{
    BITMAP* pad = loadPicture(asset("pad.tga").c_str());
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->w, pad->h);

    TempWorkDir dir;  // no board.tga here, no settings file: the default rims
    Settings read;
    loadSettings("darts.ini", read);
    Board board(pad->w, read.rims);
    int differing = 0;
    for (int y = 0; y < pad->h; ++y)
        for (int x = 0; x < pad->w; ++x)
            if (!(colourAt(pad, x, y) == colourAt(board.bitmap.get(), x, y)))
                ++differing;
    EXPECT_EQ(differing, 0);
    // And it is the board: red outer bull, black bull, a red single in sector 20.
    const int c = pad->w / 2;
    EXPECT_EQ(colourAt(pad, c, c), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(pad, c + c * 5 / 100, c), (Rgb{255, 0, 0}));
    EXPECT_EQ(colourAt(pad, c, c - c * 30 / 100), (Rgb{255, 0, 0}));
    destroy_bitmap(pad);
}

TEST_F(AssetsTest, SpritesStandOnTheMaskColour)
{
    struct Case {
        const char* name;
        int solidX, solidY;  // a pixel that must be drawn
        int clearX, clearY;  // a pixel that must be transparent
    };
    BITMAP* dart = loadPicture(asset("dart.tga").c_str());
    ASSERT_NE(dart, nullptr);
    const Case cases[] = {
        {"dart.tga", dart->w / 2, dart->h / 2, 0, 0},  // the pivot lies on the dart
        {"cursor.tga", 0, 0, 8, 1},
        {"mark.tga", 5, 5, 0, 0},
    };
    destroy_bitmap(dart);
    for (const Case& c : cases) {
        BITMAP* bmp = loadPicture(asset(c.name).c_str());
        ASSERT_NE(bmp, nullptr) << c.name;
        EXPECT_FALSE(isMask(bmp, c.solidX, c.solidY)) << c.name;
        EXPECT_TRUE(isMask(bmp, c.clearX, c.clearY)) << c.name;
        destroy_bitmap(bmp);
    }

    BITMAP* mark = loadPicture(asset("mark.tga").c_str());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->w, 11);
    EXPECT_EQ(mark->h, 11);
    const Rgb middle = colourAt(mark, 5, 5);
    EXPECT_GT(middle.g, middle.r + 80);
    EXPECT_GT(middle.g, middle.b + 80);
    destroy_bitmap(mark);

    // A dart reads well at 32 to 48 pixels and fits its well in the holder at any angle.
    dart = loadPicture(asset("dart.tga").c_str());
    const int longest = std::max(dart->w, dart->h);
    EXPECT_GE(longest, 32);
    EXPECT_LE(longest, 48);
    destroy_bitmap(dart);
}

TEST_F(AssetsTest, HolderFitsUnderThePadWithDarkWellsWhereTheDartsRest)
{
    BITMAP* holder = loadPicture(asset("holder.tga").c_str());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->w, 160);
    EXPECT_EQ(holder->h, 80);
    // Darts rest at (506, 440), (559, 440), (612, 440); the holder's corner is (480, 400).
    for (int restX : {506, 559, 612})
        for (int dy : {-15, 0, 15})
            for (int dx : {-15, 0, 15})
                EXPECT_LT(brightness(colourAt(holder, restX - 480 + dx, 40 + dy)), 70)
                    << restX << " " << dx << "," << dy;
    destroy_bitmap(holder);
}

}  // namespace

// The caller's pieces: spoken, so each has sound in it, ends quiet so that joined pieces do
// not click, and is short enough for a turn's pause; the whole "one hundred and eighty!"
// is the longest.
TEST_F(AssetsTest, CallerDatafileHoldsEveryPieceInOneSmallFormat)
{
    DATAFILE* data = loadDatafileSafely(asset("caller.dat").c_str());
    ASSERT_NE(data, nullptr);
    std::vector<const SAMPLE*> pieces;
    for (int k = 0; k < CALL_WORD_COUNT; ++k) {
        ASSERT_EQ(data[k].type, DAT_SAMPLE) << spokenText(static_cast<CallWord>(k));
        pieces.push_back(static_cast<const SAMPLE*>(data[k].dat));
    }
    EXPECT_EQ(data[CALL_WORD_COUNT].type, DAT_END);
    for (int k = 0; k < CALL_WORD_COUNT; ++k) {
        const SAMPLE* s = pieces[static_cast<size_t>(k)];
        SCOPED_TRACE(spokenText(static_cast<CallWord>(k)));
        EXPECT_EQ(s->bits, 8);
        EXPECT_EQ(s->stereo, 0);
        EXPECT_EQ(s->freq, 11025);
        EXPECT_GE(s->len, s->freq / 5u);
        EXPECT_LE(s->len, 2u * s->freq);
        const auto* bytes = static_cast<const unsigned char*>(s->data);
        int loudest = 0;
        for (unsigned i = 0; i < s->len; ++i)
            loudest = std::max(loudest, std::abs(bytes[i] - 128));
        EXPECT_GT(loudest, 40);
        EXPECT_LE(std::abs(bytes[0] - 128), 2);
        EXPECT_LE(std::abs(bytes[s->len - 1] - 128), 2);
        if (k != WORD_ONE_EIGHTY) {
            EXPECT_LT(s->len, pieces[WORD_ONE_EIGHTY]->len);
        }
    }
    // The game's own voice takes it whole.
    const CallerVoice voice(asset("caller.dat").c_str());
    EXPECT_TRUE(voice.loaded());
    CallWords words;
    words.add(WORD_YOU_REQUIRE);
    addNumber(words, 157);
    EXPECT_EQ(pieces[WORD_YOU_REQUIRE]->len + pieces[WORD_ONE_HUNDRED_AND]->len +
                  pieces[WORD_TWENTY_ON + 3]->len + pieces[WORD_ONE + 6]->len,
              voice.framesOf(words));
    unload_datafile(data);
}
