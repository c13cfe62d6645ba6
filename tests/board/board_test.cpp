/*
 * Checks a dartboard from two sides: throws at chosen pixels are compared by points, multiplier
 * and logged sounds, and the painted bitmap is read back pixel by pixel. The expected positions
 * are worked out for a board 480 pixels wide, whose centre is (240, 240) and whose radius is 240.
 * The fixture starts the graphics and loads the sounds before a test makes its board, and a test
 * that supplies a picture saves it before constructing the board. Marks stay on the bitmap from
 * throw to throw until a repaint, so tests of repainting copy the bitmap before the first throw.
 */
#include "board/board.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "hud/sound.h"
#include "support/headless.h"
#include "support/sound_log.h"

namespace {

using Summary = std::vector<std::string>;

// Ring limits in whole percent of the radius, from the centre outwards. A distance is turned into
// a truncated percentage d, and a ring ends where d reaches its limit: at radius 240, r 7 gives 2
// and is still inside the first limit of 3, while r 8 gives 3 and is past it.
const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};
const Rgb BACKGROUND{0, 16, 32};
const Rgb BLACK{0, 0, 0};
const Rgb RED{255, 0, 0};
const Rgb YELLOW{255, 255, 0};
const Rgb WHITE{255, 255, 255};
// The painted board has no pure green of its own, which lets the mark tests take each green pixel
// for part of a mark.
const Rgb GREEN{0, 255, 0};

// Walks the size of `a`, so `b` must be at least as large.
int differingPixels(BITMAP* a, BITMAP* b)
{
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            count += colourAt(a, x, y) == colourAt(b, x, y) ? 0 : 1;
    return count;
}

// The caller owns the copy and must destroy it.
BITMAP* copyOf(BITMAP* source)
{
    BITMAP* copy = create_bitmap(source->w, source->h);
    blit(source, copy, 0, 0, 0, 0, source->w, source->h);
    return copy;
}

// Turns a colour into text so that a failed comparison prints both colours as numbers.
std::string describe(const Rgb& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because bitmaps and colours depend on the graphics mode; at 32 bits each
        // 8-bit channel survives a round trip, so colours can be compared exactly.
        startHeadless(640, 480, 32);
        loadSevenSounds();
        // A fatal failure here skips the test body, but TearDown still runs and unloads the
        // sounds.
        ASSERT_NE(sounds.get(), nullptr);
    }
    void TearDown() override { unloadSounds(); }

    // The thud frequencies that the next throws will draw after srand(seed).
    static std::vector<std::string> thuds(unsigned seed, int count)
    {
        // Relies on the board drawing its thud frequencies from the same std::rand sequence, one
        // number per thud. Predicting uses up that sequence, so the caller must seed again with
        // the same value before it throws.
        std::srand(seed);
        std::vector<std::string> out;
        // The frequency lies between 975 and 1024: a draw of 123 leaves 23 after the modulo and is
        // expected as "+4@998".
        for (int i = 0; i < count; ++i)
            out.push_back("+4@" + std::to_string(975 + std::rand() % 50));
        return out;
    }

    // Pictures are saved under bare file names, and a board picks up a mark.tga or board.tga it
    // finds when it is made. One left behind by another test would change what the tests of the
    // drawn board see.
    TempWorkDir dir;
    SoundLog log;
};

// Names the sound pattern of a throw only; points and multiplier are listed separately in each
// case.
enum Kind { BULL, OUTER_BULL, SINGLE, TRIPLE, DOUBLE, MISS };

// The sounds of one throw: the thud first, then the ring's own sound.
Summary soundsOf(Kind kind, const std::vector<std::string>& thud)
{
    switch (kind) {
    case BULL:
        return {thud[0], "+1@1000"};
    case OUTER_BULL:
        return {thud[0], "+0@1000"};
    case SINGLE:
        return {thud[0]};
    case TRIPLE:
        return {thud[0], "+5@1000"};
    case DOUBLE:
        return {thud[0], "+3@1000"};
    case MISS:
        // A miss has no ring sound but a second thud with its own random frequency, which is why
        // two frequencies are predicted for each throw.
        return {thud[0], thud[1]};
    }
    return {};
}

struct HitCase {
    int x, y;
    // The total with the multiplier already applied: a triple 6 is 18 with multiplier 3. Both
    // bulls and a miss have multiplier 1, so 50 is not counted as a double 25.
    int points;
    int multiplier;
    Kind kind;
    const char* why;
};

const HitCase HIT_CASES[] = {
    // Along the ray to the right (sector 6), r being the pixel distance from (240, 240).
    {240, 240, 50, 1, BULL, "the centre"},
    {247, 240, 50, 1, BULL, "r 7, last bull"},
    {248, 240, 25, 1, OUTER_BULL, "r 8, d equals rim1"},
    {256, 240, 25, 1, OUTER_BULL, "r 16, last outer bull"},
    {257, 240, 6, 1, SINGLE, "r 17, d equals rim2"},
    {355, 240, 6, 1, SINGLE, "r 115, last inner single"},
    {356, 240, 18, 3, TRIPLE, "r 116, d equals rim3"},
    {360, 240, 18, 3, TRIPLE, "r 120"},
    {367, 240, 18, 3, TRIPLE, "r 127, last triple"},
    {368, 240, 6, 1, SINGLE, "r 128, d equals rim4"},
    {451, 240, 6, 1, SINGLE, "r 211, last outer single"},
    {452, 240, 12, 2, DOUBLE, "r 212, d equals rim5"},
    {460, 240, 12, 2, DOUBLE, "r 220"},
    {463, 240, 12, 2, DOUBLE, "r 223, last double"},
    {464, 240, 0, 1, MISS, "r 224, d equals rim6"},
    {479, 240, 0, 1, MISS, "r 239, inside the bitmap"},
    {5000, 240, 0, 1, MISS, "far off the bitmap"},
    // The root is truncated, not rounded.
    {246, 245, 50, 1, BULL, "r sqrt(61) = 7.8"},
    {246, 246, 25, 1, OUTER_BULL, "r sqrt(72) = 8.5"},
    // Compass points; on the axes one coordinate difference is 0 and is nudged.
    {340, 240, 6, 1, SINGLE, "right"},
    {140, 240, 11, 1, SINGLE, "left"},
    {240, 140, 20, 1, SINGLE, "up"},
    {240, 340, 3, 1, SINGLE, "down"},
    // Diagonals lie on wires; the slightly large degree constant decides the side.
    {321, 321, 2, 1, SINGLE, "45 degrees"},
    {159, 321, 7, 1, SINGLE, "135 degrees"},
    {159, 159, 12, 1, SINGLE, "225 degrees"},
    {321, 159, 18, 1, SINGLE, "315 degrees"},
    {0, 0, 0, 1, MISS, "the bitmap's corner"},
    {-2000000000, 2000000000, 0, 1, MISS, "coordinates near the int limits"},
};

TEST_F(BoardTest, ScoresPointsMultiplierAndSoundsByRingAndSector)
{
    Board board(480);
    unsigned seed = 1;
    for (const HitCase& c : HIT_CASES) {
        SCOPED_TRACE(std::string(c.why) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Seeds differ from case to case, so a frequency left over from an earlier throw is
        // unlikely to match by chance.
        const std::vector<std::string> thud = thuds(++seed, 2);
        // Puts the sequence back to its start after the prediction; without it the throw would
        // draw the third number, not the first.
        std::srand(seed);
        log.clear();
        // Starts at a value no throw yields, so a hit that leaves it unset fails.
        int multiplier = -1;
        EXPECT_EQ(board.hit(c.x, c.y, multiplier), c.points);
        EXPECT_EQ(multiplier, c.multiplier);
        EXPECT_EQ(log.summary(), soundsOf(c.kind, thud));
    }
}

TEST_F(BoardTest, EverySectorScoresItsValueInEachRing)
{
    Board board(480);
    const struct {
        int radius;
        int multiplier;
    } rings[] = {{60, 1}, {121, 3}, {170, 1}, {217, 2}};
    for (int k = 0; k < 20; ++k) {
        for (const auto& ring : rings) {
            // Multiples of 18 degrees are the middles of the sectors, 9 degrees from the nearest
            // wire. For k = 15 and radius 121 the angle is 270 degrees, the throw lands at (240,
            // 119), and the triple 20 there scores 60.
            const double angle = k * 18 * M_PI / 180.0;
            const int x = 240 + static_cast<int>(std::lround(ring.radius * std::cos(angle)));
            const int y = 240 + static_cast<int>(std::lround(ring.radius * std::sin(angle)));
            SCOPED_TRACE("sector at " + std::to_string(k * 18) + " degrees, r " +
                         std::to_string(ring.radius));
            int multiplier = 0;
            EXPECT_EQ(board.hit(x, y, multiplier), sectorValues[k] * ring.multiplier);
            EXPECT_EQ(multiplier, ring.multiplier);
        }
    }
}

// A dartboard's numbers: each of 1 to 20 once around the board, 20 at the top, 3 at the
// bottom, 6 on the right and 11 on the left, neighbours as on every board; the table's
// extra last entry repeats the first so that a walk past the last sector wraps.
TEST(SectorValuesTest, EveryNumberOnceWithTheBoardsLandmarksAndNeighbours)
{
    // Twenty different whole numbers with smallest 1 and largest 20 must be exactly 1 to 20, so
    // size, minimum and maximum together rule out gaps and repeats.
    std::set<int> numbers(sectorValues, sectorValues + 20);
    EXPECT_EQ(numbers.size(), 20u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 20);
    EXPECT_EQ(sectorValues[20], sectorValues[0]);

    // Angles run clockwise from the right, 18 degrees a sector.
    const struct {
        int degrees;
        int value;
    } landmarks[] = {{0, 6},   {90, 3},  {180, 11}, {270, 20},
                     {252, 5}, {288, 1}, {72, 17},  {108, 19}};
    for (const auto& l : landmarks)
        EXPECT_EQ(sectorValues[l.degrees / 18], l.value) << l.degrees << " degrees";
}

// Every pixel is green exactly where a mark stamped at one of `points` covers it.
void expectMarksAt(Board& board, const std::vector<std::pair<int, int>>& points)
{
    // Counts mismatches in both directions, a missing mark pixel as well as a stray green one, and
    // reports one total instead of a failure for each pixel.
    int wrong = 0;
    int green = 0;
    for (int y = 0; y < board.bitmap.get()->h; ++y) {
        for (int x = 0; x < board.bitmap.get()->w; ++x) {
            bool covered = false;
            for (const auto& p : points) {
                // Maps the board pixel into the mark's own coordinates. Halves are integer: an
                // 11-pixel mark reaches 5 pixels to each side, so the thrown point falls on its
                // pixel (5, 5).
                const int mx = x - (p.first - board.mark.get()->w / 2);
                const int my = y - (p.second - board.mark.get()->h / 2);
                if (mx >= 0 && my >= 0 && mx < board.mark.get()->w && my < board.mark.get()->h &&
                    colourAt(board.mark.get(), mx, my) == GREEN)
                    covered = true;
            }
            const bool isGreen = colourAt(board.bitmap.get(), x, y) == GREEN;
            green += isGreen ? 1 : 0;
            wrong += isGreen == covered ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Without this check a mark with no green at all would pass, since nothing would be covered
    // and nothing found.
    if (!points.empty()) {
        EXPECT_GT(green, 0);
    }
}

TEST_F(BoardTest, TheDrawnMarkIsAGreenDotOnTheMaskColour)
{
    Board board(480);
    ASSERT_EQ(board.mark.get()->w, 11);
    ASSERT_EQ(board.mark.get()->h, 11);
    // Bright pink is the colour Allegro's masked drawing skips in true-colour modes, so the
    // corners of the square leave the board visible around the dot.
    const int mask = makecol(255, 0, 255);
    EXPECT_EQ(getpixel(board.mark.get(), 0, 0), mask);
    EXPECT_EQ(getpixel(board.mark.get(), 10, 10), mask);
    EXPECT_TRUE(colourAt(board.mark.get(), 5, 5) == GREEN);
    EXPECT_TRUE(colourAt(board.mark.get(), 0, 5) == GREEN);
    EXPECT_TRUE(colourAt(board.mark.get(), 10, 5) == GREEN);
    EXPECT_TRUE(colourAt(board.mark.get(), 5, 0) == GREEN);
}

TEST_F(BoardTest, EachThrowLeavesOneMarkCentredOnItsPoint)
{
    Board board(480);
    std::vector<std::pair<int, int>> thrown;
    // Covers a single, the bull, a miss inside the bitmap, marks cut off by an edge, and one
    // wholly outside: around (-30, -30) the mark spans -35 to -25 and must change no pixel.
    const std::pair<int, int> points[] = {{340, 240}, {240, 240}, {464, 240},
                                          {0, 0},     {479, 100}, {-30, -30}};
    int multiplier = 0;
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.first) + "," + std::to_string(p.second));
        board.hit(p.first, p.second, multiplier);
        thrown.push_back(p);
        // Checks all throws so far, so a throw that wiped or moved an earlier mark would fail
        // here.
        expectMarksAt(board, thrown);
    }
}

TEST_F(BoardTest, AMarkPictureReplacesTheDrawnDot)
{
    // The odd and unequal sides tell width from height, and green in two opposite corners shows a
    // shift in either direction.
    BITMAP* picture = create_bitmap(7, 5);
    clear_to_color(picture, makecol(255, 0, 255));
    putpixel(picture, 0, 0, makecol(0, 255, 0));
    putpixel(picture, 6, 4, makecol(0, 255, 0));
    ASSERT_EQ(save_bitmap("mark.tga", picture, nullptr), 0);
    destroy_bitmap(picture);

    Board board(480);
    ASSERT_EQ(board.mark.get()->w, 7);
    ASSERT_EQ(board.mark.get()->h, 5);
    int multiplier = 0;
    board.hit(300, 200, multiplier);
    // Centred with integer halves: the corner pixels land at (300-3, 200-2) and (300+3, 200+2).
    expectMarksAt(board, {{300, 200}});
    EXPECT_TRUE(colourAt(board.bitmap.get(), 297, 198) == GREEN);
    EXPECT_TRUE(colourAt(board.bitmap.get(), 303, 202) == GREEN);
}

TEST_F(BoardTest, RimsAreTakenOnceAtConstructionAndUsedAsTheyCome)
{
    const int reversedOuter[6] = {3, 7, 48, 53, 93, 88};
    int given[6];
    std::copy(reversedOuter, reversedOuter + 6, given);
    Board board(480, given);
    // Overwrites the caller's array after construction: a board that kept the pointer would now
    // show the default limits.
    std::copy(DEFAULT_RIMS, DEFAULT_RIMS + 6, given);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(board.rims[i], reversedOuter[i]);

    // With rim6 below rim5 there is no double ring: the miss test catches it first.
    const struct {
        int x;
        int points;
        int multiplier;
    } cases[] = {{451, 6, 1}, {452, 0, 1}, {463, 0, 1}};
    // At r 211 d is 87, below both limits, so it is still a single. At r 212 d is 88, which
    // already reaches rim6, and the throw misses where the default board has a double.
    for (const auto& c : cases) {
        int multiplier = 0;
        EXPECT_EQ(board.hit(c.x, 240, multiplier), c.points) << c.x;
        EXPECT_EQ(multiplier, c.multiplier) << c.x;
    }
}

TEST_F(BoardTest, ABoardWithoutSizeCannotBeMadeAndIsHarmless)
{
    const Result<std::unique_ptr<Board>> made = Board::make(0, DEFAULT_RIMS);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.error(), "a board needs a side of at least one pixel");
    // Direct construction gives a board with no bitmap where make() reports an error, so each call
    // below has to cope with the missing bitmap; hit() still has to set the multiplier to 1.
    Board empty(0);
    EXPECT_EQ(empty.bitmap, nullptr);
    BITMAP* target = create_bitmap(20, 20);
    clear_to_color(target, makecol(1, 2, 3));
    empty.draw(target);
    empty.repaint();
    empty.drawMark(5, 5);
    int multiplier = 0;
    EXPECT_EQ(empty.hit(0, 0, multiplier), 0);
    EXPECT_EQ(multiplier, 1);
    EXPECT_TRUE(colourAt(target, 10, 10) == (Rgb{1, 2, 3}));
    destroy_bitmap(target);

    Board tiny(1);  // radius 0: nothing to score, but nothing breaks either
    EXPECT_TRUE(Board::make(1, DEFAULT_RIMS).ok());
    EXPECT_EQ(tiny.hit(0, 0, multiplier), 0);
    EXPECT_EQ(multiplier, 1);
}

TEST(PolarPointTest, TurnsClockwiseWithTheSinglePrecisionConstants)
{
    startHeadless();
    const struct {
        float degrees;
        int percent;
        int x, y;
    } cases[] = {
        {9.0f, 95, 465, 275},    // end of the first wire
        {351.0f, 95, 465, 204},  // end of the last wire
        {0.0f, 96, 470, 240},    // where the 6 is written
        {90.0f, 96, 240, 470},   // where the 3 is written
        {270.0f, 96, 239, 9},    // where the 20 is written: a hair left of the centre line
        {18.0f, 27, 301, 260},   // the first fill seed
        {180.0f, 50, 120, 240},
    };
    for (const auto& c : cases) {
        float x = 0.0f;
        float y = 0.0f;
        // The radius also serves as the centre's coordinate on both axes. For 9 degrees and 95
        // percent the arm is 228 long, giving 240 + 225.2 and 240 + 35.7, which truncate to (465,
        // 275).
        Board::polarPoint(c.degrees, 240.0f, c.percent, x, y);
        EXPECT_EQ(static_cast<int>(x), c.x) << c.degrees << " degrees";
        EXPECT_EQ(static_cast<int>(y), c.y) << c.degrees << " degrees";
    }
}

TEST_F(BoardTest, PaintedRingsOutlinesAndBullHaveTheirRadii)
{
    Board board(480);
    const struct {
        int r;
        Rgb colour;
    } alongSix[] = {
        {0, BLACK},   {7, BLACK},    {8, RED},      {14, RED},     {15, YELLOW},
        {16, YELLOW}, {17, BLACK},   {114, BLACK},  {115, YELLOW}, {116, RED},
        {126, RED},   {127, YELLOW}, {128, BLACK},  {210, BLACK},  {211, YELLOW},
        {212, RED},   {222, RED},    {223, YELLOW}, {224, BLACK},  {239, BLACK},
    };
    for (const auto& c : alongSix)
        EXPECT_EQ(describe(colourAt(board.bitmap.get(), 240 + c.r, 240)), describe(c.colour))
            << "r " << c.r;
    for (int r : {115, 127, 211, 223}) {
        EXPECT_TRUE(colourAt(board.bitmap.get(), 240, 240 + r) == YELLOW) << "below, r " << r;
        EXPECT_TRUE(colourAt(board.bitmap.get(), 240 - r, 240) == YELLOW) << "left, r " << r;
    }
    EXPECT_TRUE(colourAt(board.bitmap.get(), 0, 0) == BACKGROUND);
    EXPECT_TRUE(colourAt(board.bitmap.get(), 479, 479) == BACKGROUND);
    EXPECT_TRUE(colourAt(board.bitmap.get(), 479, 0) == BACKGROUND);
}

TEST_F(BoardTest, WiresRunFromTheCentreToJustPastTheDoubleRing)
{
    Board board(480);
    const struct {
        // The end pixel, its neighbour to the right, and a point further in within the double
        // ring. Wires reach 95 percent, r 228, while the double ring ends at r 223.
        int endX, endY, beyondX, beyondY, insideX, insideY;
    } wires[] = {
        {465, 275, 466, 275, 457, 274},  // 9 degrees
        {465, 204, 466, 204, 457, 205},  // 351 degrees
    };
    for (const auto& w : wires) {
        EXPECT_TRUE(colourAt(board.bitmap.get(), w.endX, w.endY) == YELLOW)
            << w.endX << "," << w.endY;
        EXPECT_TRUE(colourAt(board.bitmap.get(), w.beyondX, w.beyondY) == BLACK)
            << w.beyondX << "," << w.beyondY;
        EXPECT_TRUE(colourAt(board.bitmap.get(), w.insideX, w.insideY) == YELLOW)
            << w.insideX << "," << w.insideY;
    }
}

TEST_F(BoardTest, BandsAlternateRedAndBlackBySector)
{
    Board board(480);
    EXPECT_TRUE(colourAt(board.bitmap.get(), 301, 260) == RED);
    // Mid-band radii: inner single, triple, outer single, double.
    const int bandRadii[4] = {65, 121, 170, 217};
    for (int k = 0; k < 20; ++k) {
        for (int band = 0; band < 4; ++band) {
            const double angle = k * 18 * M_PI / 180.0;
            const int x = 240 + static_cast<int>(std::lround(bandRadii[band] * std::cos(angle)));
            const int y = 240 + static_cast<int>(std::lround(bandRadii[band] * std::sin(angle)));
            // Odd sectors (10, 2, 3, ...) have red singles, even ones red triples and doubles.
            const bool red = (k % 2 == 1) == (band % 2 == 0);
            EXPECT_EQ(describe(colourAt(board.bitmap.get(), x, y)), describe(red ? RED : BLACK))
                << "sector " << sectorValues[k] << " band " << band;
        }
    }
}

TEST_F(BoardTest, NumbersAreWrittenOutsideTheDoubleRing)
{
    Board board(480);
    // The fixed tops below hold for a font 8 pixels high: 470.4 - 4 truncates to 466, and 9.6 - 4
    // to 5.
    const int h = text_height(font);
    const struct {
        int value;
        int centreX;
        int top;
    } numbers[] = {
        {6, 470, 240 - h / 2},
        {3, 240, 466},  // Y is 470.4; the top is taken before truncating
        {20, 239, 5},   // Y is 9.6
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.value);
        const std::string text = std::to_string(n.value);
        const int width = text_length(font, text.c_str());
        BITMAP* glyphs = create_bitmap(width, h);
        clear_to_color(glyphs, makecol(0, 0, 0));
        // Draws the number with the same font on a scratch bitmap to serve as the pattern; the -1
        // leaves the background alone.
        textout_ex(glyphs, font, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
        const int left = n.centreX - width / 2;
        int ink = 0;
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool expected = colourAt(glyphs, x, y) == WHITE;
                ink += expected ? 1 : 0;
                // Pixels between the strokes are compared too, so they must not be white on the
                // board.
                wrong += expected == (colourAt(board.bitmap.get(), left + x, n.top + y) == WHITE)
                             ? 0
                             : 1;
            }
        }
        destroy_bitmap(glyphs);
        EXPECT_GT(ink, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(BoardTest, RepaintRemovesEveryMark)
{
    Board board(480);
    BITMAP* fresh = copyOf(board.bitmap.get());
    int multiplier = 0;
    for (const auto& p :
         {std::pair<int, int>{340, 240}, {240, 240}, {464, 240}, {0, 0}, {100, 400}})
        board.hit(p.first, p.second, multiplier);
    // Shows that the throws did change the bitmap; otherwise the comparison after the repaint
    // would prove nothing.
    EXPECT_GT(differingPixels(board.bitmap.get(), fresh), 0);
    board.repaint();
    EXPECT_EQ(differingPixels(board.bitmap.get(), fresh), 0);
    destroy_bitmap(fresh);
}

TEST_F(BoardTest, ABoardPictureIsStretchedOverTheBitmapAndNothingElse)
{
    // Listed row by row, matching both the pixel placement below and the lookup by quarter: board
    // pixel (300, 100) gives 1 + 2 * 0, the second colour, at the top right.
    const int quarterColours[4] = {makecol(10, 20, 30), makecol(200, 100, 50), makecol(40, 40, 160),
                                   makecol(90, 180, 90)};
    BITMAP* picture = create_bitmap(2, 2);
    for (int i = 0; i < 4; ++i)
        putpixel(picture, i % 2, i / 2, quarterColours[i]);
    ASSERT_EQ(save_bitmap("board.tga", picture, nullptr), 0);
    destroy_bitmap(picture);

    Board board(480);
    ASSERT_NE(board.image.get(), nullptr);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x)
            wrong += getpixel(board.bitmap.get(), x, y) == quarterColours[(x / 240) + 2 * (y / 240)]
                         ? 0
                         : 1;
    EXPECT_EQ(wrong, 0);

    BITMAP* fresh = copyOf(board.bitmap.get());
    int multiplier = 0;
    board.hit(240, 240, multiplier);
    board.hit(10, 470, multiplier);
    EXPECT_GT(differingPixels(board.bitmap.get(), fresh), 0);
    board.repaint();
    EXPECT_EQ(differingPixels(board.bitmap.get(), fresh), 0);
    destroy_bitmap(fresh);
}

TEST_F(BoardTest, DrawCopiesTheBitmapAtThePosition)
{
    Board board(480);
    // Wider than the board, so that column 480, the first one beyond it, can show that the copy
    // stops at the board's edge.
    BITMAP* target = create_bitmap(640, 480);
    clear_to_color(target, makecol(1, 2, 3));
    board.draw(target);
    int wrong = 0;
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 480; x += 3)
            wrong += colourAt(target, x, y) == colourAt(board.bitmap.get(), x, y) ? 0 : 1;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(colourAt(target, 480, 0) == (Rgb{1, 2, 3}));
    destroy_bitmap(target);
}

}  // namespace
