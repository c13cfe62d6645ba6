#include "practice/aim_wording.h"

#include <gtest/gtest.h>

#include "practice/board_rings.h"

namespace {

const int RIMS[6] = {3, 7, 48, 53, 88, 93};
// The double's outer wire, at 93% of the board's radius, is 170 mm out on a regulation board.
const double MM_PER_UNIT = 170.0 / 0.93;

// A point so many millimetres right (x) and down (y) of a target's middle.
Point2 from(const BoardRings& rings, const Target& bed, double rightMm, double downMm)
{
    const Point2 c = rings.centre(bed);
    return {c.x + rightMm / MM_PER_UNIT, c.y + downMm / MM_PER_UNIT};
}

}  // namespace

TEST(BoardRingsTest, LengthsAreMillimetresOfARegulationBoardWhoseDoubleEndsAt170)
{
    const struct {
        int rim6;
        double mmPerUnit;
    } cases[] = {{93, 170.0 / 0.93}, {100, 170.0}, {85, 200.0}};
    for (const auto& c : cases) {
        const int rims[6] = {3, 7, 48, 53, 80, c.rim6};
        EXPECT_NEAR(BoardRings::game(rims).mmPerUnit(), c.mmPerUnit, 1e-9) << c.rim6;
        EXPECT_NEAR(BoardRings::regulationOver(rims).mmPerUnit(), c.mmPerUnit, 1e-9) << c.rim6;
    }
    // The regulation rims, back in millimetres by the same scale.
    const BoardRings regulation = BoardRings::regulationOver(RIMS);
    const double mm[6] = {6.35, 15.9, 99.0, 107.0, 162.0, 170.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(regulation.radius[i] * MM_PER_UNIT, mm[i], 1e-9) << i;
    // The game's rims are its whole percents.
    const BoardRings game = BoardRings::game(RIMS);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(game.radius[i], RIMS[i] / 100.0) << i;
    // Their treble 20s lie apart: 103 mm out on the regulation board, 92.3 mm on the game's.
    EXPECT_NEAR(-regulation.centre(Target{Ring::Triple, 20}).y * MM_PER_UNIT, 103.0, 1e-9);
    EXPECT_NEAR(-game.centre(Target{Ring::Triple, 20}).y * MM_PER_UNIT, 0.505 * MM_PER_UNIT, 1e-9);
}

TEST(AimWordingTest, WhereToPointIsSaidFromTheNearestBedInWholeMillimetres)
{
    const BoardRings game = BoardRings::game(RIMS);
    const BoardRings regulation = BoardRings::regulationOver(RIMS);
    const Target t20{Ring::Triple, 20};
    const Target t19{Ring::Triple, 19};
    const Target bull{Ring::Bull, 0};
    const struct {
        const char* what;
        const BoardRings& rings;
        Point2 aim;
        const char* said;
    } cases[] = {
        {"on the treble", game, from(game, t20, 0.0, 0.0), "on T20"},
        {"under half a millimetre off", game, from(game, t20, 0.4, -0.3), "on T20"},
        {"up toward the double", game, from(game, t20, 0.0, -2.0), "2 mm above T20"},
        {"down toward the bull", game, from(game, t20, 0.0, 3.4), "3 mm below T20"},
        {"beside the bull", game, from(game, bull, -5.0, 0.0), "5 mm left of the bull"},
        {"both ways", game, from(game, t19, 1.2, 3.0), "3 mm below and 1 mm right of T19"},
        {"up and left", game, from(game, t19, -2.6, -4.6), "5 mm above and 3 mm left of T19"},
        {"by a double", game, from(game, Target{Ring::Double, 16}, 2.0, 0.0), "2 mm right of D16"},
        {"regulation treble", regulation, from(regulation, t20, 0.0, -4.0), "4 mm above T20"},
        // The same point on the game's board, whose treble lies 10.7 mm further in.
        {"that point here", game, from(regulation, t20, 0.0, -4.0), "15 mm above T20"},
        {"nearer the bull than any treble", game, Point2{0.02, 0.01}, "2 mm below and 4 mm right of the bull"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AimWording::whereToPoint(c.aim, c.rings), c.said) << c.what;
}

TEST(AimWordingTest, TheNearestBedIsATrebleADoubleOrTheBull)
{
    const BoardRings game = BoardRings::game(RIMS);
    const struct {
        Point2 aim;
        Target bed;
    } cases[] = {
        {{0.0, -0.50}, {Ring::Triple, 20}},
        {{0.0, -0.90}, {Ring::Double, 20}},
        {{0.0, -0.72}, {Ring::Double, 20}},  // the double's middle is nearer than the treble's
        {{0.0, -0.26}, {Ring::Triple, 20}},
        {{0.0, -0.24}, {Ring::Bull, 0}},
        {{0.505, 0.0}, {Ring::Triple, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AimWording::nearestBed(c.aim, game), c.bed) << c.aim.x << ", " << c.aim.y;
}

TEST(AimWordingTest, ABiasIsSaidSidewaysThenUpOrDown)
{
    const struct {
        Point2 mm;
        const char* said;
    } cases[] = {
        {{-4.0, 6.0}, "4 mm left and 6 mm low"},
        {{2.6, -1.4}, "3 mm right and 1 mm high"},
        {{0.0, -7.0}, "7 mm high"},
        {{12.0, 0.2}, "12 mm right"},
        {{0.3, -0.2}, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AimWording::offset(c.mm), c.said) << c.mm.x << ", " << c.mm.y;
}
