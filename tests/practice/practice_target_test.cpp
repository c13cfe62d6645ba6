/*
 * Checks the parser for targets, the aim points that follow from a target, and the way back from a
 * scored landing. Text goes through parse into a PracticeTarget, aimPoint turns that into a point,
 * and scoreLanding says what a dart there would hit, so geometry and scoring have to agree. Points
 * are fractions of the board radius measured from the centre, with x to the right and y downward.
 */
#include "practice/practice_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Rims are whole percents of the board radius, from the centre outward: bull, outer bull, both
// edges of the triple, both edges of the double.
const int DEFAULT_RIMS[6] = {3, 7, 48, 53, 88, 93};
const int REGULATION_RIMS[6] = {4, 9, 58, 63, 95, 100};

struct ParseCase {
    const char* text;
    Ring ring;
    int sector;
    const char* name;
};

TEST(PracticeTargetTest, ReadsEveryFormItTakes)
{
    // Letters match in either case, a bare number means the single, and name() gives one
    // upper-case spelling, so "5" comes back as "S5". Both bulls carry sector 0.
    const ParseCase cases[] = {
        {"T20", Ring::Triple, 20, "T20"},       {"t19", Ring::Triple, 19, "T19"},
        {"D16", Ring::Double, 16, "D16"},       {"d1", Ring::Double, 1, "D1"},
        {"S5", Ring::Single, 5, "S5"},          {"5", Ring::Single, 5, "S5"},
        {"20", Ring::Single, 20, "S20"},        {"BULL", Ring::Bull, 0, "BULL"},
        {"bull", Ring::Bull, 0, "BULL"},        {"OUTER", Ring::OuterBull, 0, "OUTER"},
        {"Outer", Ring::OuterBull, 0, "OUTER"},
    };
    for (const ParseCase& c : cases) {
        PracticeTarget target;
        std::string error;
        ASSERT_TRUE(PracticeTarget::parse(c.text, target, error)) << c.text << ": " << error;
        EXPECT_EQ(target.ring, c.ring) << c.text;
        EXPECT_EQ(target.sector, c.sector) << c.text;
        EXPECT_STREQ(target.name(), c.name) << c.text;
    }
}

TEST(PracticeTargetTest, RefusesWhatIsNoTargetAndLeavesTheOldOne)
{
    const char* const bad[] = {"",    "T",    "T0",   "T21",   "D25", "S05", "21",   "0",
                               "Q20", "T20x", "T 20", "BULLS", "25",  "T-1", "TT20", "x"};
    for (const char* text : bad) {
        PracticeTarget target;
        std::string error;
        // Filling the target with D16 first gives a known value that a refused text must leave
        // untouched.
        PracticeTarget::parse("D16", target, error);
        error.clear();
        EXPECT_FALSE(PracticeTarget::parse(text, target, error)) << '"' << text << '"';
        // The message has to quote the refused text, even an empty one, and stay on one line.
        EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_STREQ(target.name(), "D16");
    }
}

// The aim point must lie inside its own target as the board scores it, for every ring,
// every sector and board sizes that round differently, or the estimated bias is wrong.
TEST(PracticeTargetTest, TheAimPointScoresAsTheTarget)
{
    const char* const rings[] = {"T", "D", "S"};
    const int* const rimSets[] = {DEFAULT_RIMS, REGULATION_RIMS};
    for (const int* rims : rimSets)
        for (int size : {480, 1080, 301}) {
            const int radius = size >> 1;
            for (const char* ring : rings)
                for (int sector = 1; sector <= 20; ++sector) {
                    PracticeTarget target;
                    std::string error;
                    const std::string text = ring + std::to_string(sector);
                    ASSERT_TRUE(PracticeTarget::parse(text, target, error));
                    float x = 0.0f;
                    float y = 0.0f;
                    target.aimPoint(rims, x, y);
                    // With size 301 the radius is 150, so T20 at -0.505 rounds to 76 pixels above
                    // the centre, inside the default triple of 72 to 79.5 pixels.
                    const Landing landing = scoreLanding(
                        radius + static_cast<int>(std::lround(x * radius)),
                        radius + static_cast<int>(std::lround(y * radius)), radius, rims);
                    EXPECT_EQ(landing.ring, target.ring) << text << " at " << size;
                    EXPECT_EQ(landing.sector, sector) << text << " at " << size;
                }
        }
}

struct AimCase {
    const char* text;
    float x, y;
};

TEST(PracticeTargetTest, AimPointsSitInTheMiddleOfTheBandOnTheSectorsMiddle)
{
    const AimCase cases[] = {
        {"T20", 0.0f, -0.505f},  // the top, halfway between 48 and 53 percent
        {"T6", 0.505f, 0.0f},    // the right
        {"D3", 0.0f, 0.905f},    // the bottom
        {"S11", -0.275f, 0.0f},  // the left, the long single between the outer bull and the treble
        {"BULL", 0.0f, 0.0f},   {"OUTER", 0.0f, 0.0f},
    };
    for (const AimCase& c : cases) {
        PracticeTarget target;
        std::string error;
        ASSERT_TRUE(PracticeTarget::parse(c.text, target, error));
        // Starting from 1 proves that aimPoint writes both outputs: for the bulls the answer is 0,
        // which a zero start would have supplied anyway.
        float x = 1.0f;
        float y = 1.0f;
        target.aimPoint(DEFAULT_RIMS, x, y);
        EXPECT_NEAR(x, c.x, 1e-5) << c.text;
        EXPECT_NEAR(y, c.y, 1e-5) << c.text;
    }
}

TEST(PracticeTargetTest, NamesTheSegmentOfALanding)
{
    const int rims[6] = {3, 7, 48, 53, 88, 93};
    struct Case {
        int x, y;
        const char* name;
    } const cases[] = {{240, 240, "BULL"}, {240, 228, "OUTER"}, {240, 116, "T20"},
                       {460, 240, "D6"},   {140, 240, "S11"},   {0, 0, nullptr}};
    // The distance from (240, 240) picks the ring: 12 pixels up lies past the bull's 7.2 and
    // within the outer bull's 16.8. (0, 0) is about 339 pixels away, beyond the double's 223.2, so
    // its null name stands for a miss and fromLanding must return false.
    for (const Case& c : cases) {
        PracticeTarget target;
        const bool onBoard = PracticeTarget::fromLanding(scoreLanding(c.x, c.y, 240, rims), target);
        EXPECT_EQ(onBoard, c.name != nullptr) << c.x << "," << c.y;
        if (c.name) {
            EXPECT_STREQ(target.name(), c.name);
        }
    }
}

}  // namespace
