/*
 * Plays sequences of darts through Cricket and checks marks, points, winner and the report that
 * each throw returns. Every dart names its player, so the tables need not follow turns of three.
 * Most cases are rows of one table run by a parameterised test; separate tests cover the free
 * counting functions, reset and takeBack. Taking back depends on the order of calls: the reports
 * from throwDart are kept and handed back, last dart first.
 */
#include "rules/cricket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills in the landing that a dart in this bed would give. The bulls and the miss pass sector 0
// because their points come from the ring alone; for the rest sector times multiplier gives the
// points, such as 3 x 20 = 60 for T20.
Landing bed(Ring ring, int sector)
{
    Landing landing;
    landing.ring = ring;
    landing.sector = sector;
    // The bull keeps multiplier 1 although it is worth two marks, so its marks cannot be taken
    // from the multiplier.
    landing.multiplier = ring == Ring::Double ? 2 : ring == Ring::Triple ? 3 : 1;
    landing.points = ring == Ring::Bull        ? 50
                     : ring == Ring::OuterBull ? 25
                     : ring == Ring::Miss      ? 0
                                               : sector * landing.multiplier;
    return landing;
}

// These landings must stay above the games table: objects at namespace scope in one file are
// initialised in the order of their definitions, and the table copies them.
const Landing S15 = bed(Ring::Single, 15), D15 = bed(Ring::Double, 15), T15 = bed(Ring::Triple, 15);
const Landing S16 = bed(Ring::Single, 16), T16 = bed(Ring::Triple, 16);
const Landing T17 = bed(Ring::Triple, 17), T18 = bed(Ring::Triple, 18);
const Landing S19 = bed(Ring::Single, 19), T19 = bed(Ring::Triple, 19);
const Landing S20 = bed(Ring::Single, 20), D20 = bed(Ring::Double, 20), T20 = bed(Ring::Triple, 20);
const Landing OUTER = bed(Ring::OuterBull, 0), BULL = bed(Ring::Bull, 0);
const Landing T14 = bed(Ring::Triple, 14), D1 = bed(Ring::Double, 1), MISS = bed(Ring::Miss, 0);

struct Throw {
    int player;
    Landing landing;
};

// Expected marks of one player on one number. A row lists just the numbers it cares about; an
// empty list leaves the marks unchecked.
struct Expect {
    int player;
    int number;  // index: 0..5 for 15..20, 6 the bull
    int marks;
};

// One game from its first dart to its last, with the state expected at the end. A winner of -1
// means that nobody has won, and a number of -1 in the last dart means that it counted on no
// number.
struct GameCase {
    const char* what;
    std::vector<Throw> darts;
    std::vector<Expect> marks;  // after the last dart
    int points[2];
    int winner;
    CricketDart last;  // what the last dart did
};

// Both players close 15..19 with trebles first, so a case starts from a shared position.
std::vector<Throw> bothClose15To19()
{
    // A treble closes a number exactly, with no mark left over to score, so both players stay at 0
    // points and only 20 and the bull remain open.
    return {{0, T15}, {0, T16}, {0, T17}, {0, T18}, {0, T19},
            {1, T15}, {1, T16}, {1, T17}, {1, T18}, {1, T19}};
}

// The left list is taken by value, so the darts are appended to a copy and the caller's list stays
// unchanged.
std::vector<Throw> operator+(std::vector<Throw> a, const std::vector<Throw>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Marks first fill a number up to three; the rest score if the opponent has not closed it. D20
// then T20 gives 2 marks, then 1 to close and 2 over, so 40 points and a last dart of {5, 1, 40,
// false}. In the tie row player 1 scores 45 + 15 on 15 and player 0 scores 60 on 20; the closing
// T15 then wins at 60 all, with no lead needed.
const GameCase games[] = {
    {"a single is one mark", {{0, S20}}, {{0, 5, 1}, {1, 5, 0}}, {0, 0}, -1, {5, 1, 0, false}},
    {"a double is two marks", {{0, D15}}, {{0, 0, 2}}, {0, 0}, -1, {0, 2, 0, false}},
    {"a treble closes at once", {{0, T20}}, {{0, 5, 3}}, {0, 0}, -1, {5, 3, 0, false}},
    {"single, single, single close", {{0, S15}, {0, S15}, {0, S15}}, {{0, 0, 3}}, {0, 0}, -1,
     {0, 1, 0, false}},
    {"the outer bull is one mark, the bull two", {{0, OUTER}, {1, BULL}}, {{0, 6, 1}, {1, 6, 2}},
     {0, 0}, -1, {6, 2, 0, false}},
    {"outer bull and bull close the bull", {{0, OUTER}, {0, BULL}}, {{0, 6, 3}}, {0, 0}, -1,
     {6, 2, 0, false}},
    {"marks beyond the third score while the opponent is open",
     {{0, D20}, {0, T20}},
     {{0, 5, 3}},
     {40, 0},
     -1,
     {5, 1, 40, false}},
    {"a treble on a closed number scores three times its value", {{0, T19}, {0, T19}},
     {{0, 4, 3}}, {57, 0}, -1, {4, 0, 57, false}},
    {"a bull on a closed bull scores 50, an outer bull 25",
     {{0, BULL}, {0, OUTER}, {0, BULL}, {0, OUTER}},
     {{0, 6, 3}},
     {75, 0},
     -1,
     {6, 0, 25, false}},
    {"no score once the opponent has closed the number too",
     {{0, T20}, {1, T20}, {0, T20}},
     {{0, 5, 3}, {1, 5, 3}},
     {0, 0},
     -1,
     {5, 0, 0, false}},
    {"closing the opponent's scoring number stops its points",
     {{0, T20}, {0, T20}, {1, S20}, {1, D20}, {0, T20}},
     {{1, 5, 3}},
     {60, 0},
     -1,
     {5, 0, 0, false}},
    {"numbers outside 15 to 20 and a miss count nothing",
     {{0, T14}, {0, D1}, {0, MISS}},
     {{0, 0, 0}, {0, 5, 0}, {0, 6, 0}},
     {0, 0},
     -1,
     {-1, 0, 0, false}},
    {"closing all seven level on points wins at that dart",
     bothClose15To19() + std::vector<Throw>{{0, T20}, {0, OUTER}, {0, BULL}},
     {{0, 6, 3}},
     {0, 0},
     0,
     {6, 2, 0, true}},
    {"closing all seven behind on points does not win",
     bothClose15To19() + std::vector<Throw>{{1, T20}, {1, S20}, {0, T20}, {0, BULL}, {0, OUTER}},
     {{0, 6, 3}},
     {0, 20},
     -1,
     {6, 1, 0, false}},
    {"then scoring past the opponent's points wins",
     bothClose15To19() + std::vector<Throw>{{1, T20}, {1, S20}, {0, T20}, {0, BULL}, {0, OUTER},
                                            {0, BULL}},
     {},
     {50, 20},
     0,
     {6, 0, 50, true}},
    {"the points tie is enough",
     {{0, T16}, {0, T17}, {0, T18}, {0, T19}, {0, OUTER}, {0, BULL},
      {1, T16}, {1, T17}, {1, T18}, {1, T19}, {1, BULL}, {1, OUTER},
      {1, T15}, {1, T15}, {1, S15}, {0, T20}, {0, T20}, {0, T15}},
     {{0, 0, 3}},
     {60, 60},
     0,
     {0, 3, 0, true}},
    {"the opponent closing all seven ahead on points wins in turn",
     bothClose15To19() + std::vector<Throw>{{0, T20}, {0, T20}, {1, T20}, {1, BULL}, {1, OUTER}},
     {},
     {60, 0},
     -1,
     {6, 1, 0, false}},
    {"no dart counts after the win",
     bothClose15To19() + std::vector<Throw>{{0, T20}, {0, BULL}, {0, OUTER}, {1, T20}},
     {{1, 5, 0}},
     {0, 0},
     0,
     {-1, 0, 0, false}},
};

class CricketGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(CricketGames, MarksPointsAndWinnerFollowThePublishedRules)
{
    const GameCase& c = GetParam();
    Cricket game;
    // Overwritten by each throw, so after the loop it holds the report of the last dart, the one
    // that the row describes.
    CricketDart last;
    for (const Throw& t : c.darts)
        last = game.throwDart(t.player, t.landing);
    for (const Expect& e : c.marks)
        EXPECT_EQ(game.marks(e.player, e.number), e.marks)
            << c.what << ": player " << e.player << ", number " << e.number;
    EXPECT_EQ(game.points(0), c.points[0]) << c.what;
    EXPECT_EQ(game.points(1), c.points[1]) << c.what;
    EXPECT_EQ(game.winner(), c.winner) << c.what;
    EXPECT_EQ(last.number, c.last.number) << c.what;
    EXPECT_EQ(last.marks, c.last.marks) << c.what;
    EXPECT_EQ(last.points, c.last.points) << c.what;
    EXPECT_EQ(last.won, c.last.won) << c.what;
}

// Each row becomes a test of its own, so one failing row does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Published, CricketGames, ::testing::ValuesIn(games));

// Checks the counting functions without a game. Numbers 15 to 20 have the indexes 0 to 5. The
// bull's value is 25 for each mark, which is how a bull on a closed number comes to 2 x 25 = 50.
TEST(CricketMarks, EachBedCountsAsPlayersCountIt)
{
    EXPECT_EQ(cricketMarks(S15), 1);
    EXPECT_EQ(cricketMarks(D20), 2);
    EXPECT_EQ(cricketMarks(T17), 3);
    EXPECT_EQ(cricketMarks(OUTER), 1);
    EXPECT_EQ(cricketMarks(BULL), 2);
    EXPECT_EQ(cricketMarks(T14), 0);
    EXPECT_EQ(cricketMarks(MISS), 0);
    EXPECT_EQ(cricketNumber(S15), 0);
    EXPECT_EQ(cricketNumber(T20), 5);
    EXPECT_EQ(cricketNumber(OUTER), CRICKET_BULL);
    EXPECT_EQ(cricketNumber(D1), -1);
    EXPECT_EQ(cricketValue(0), 15);
    EXPECT_EQ(cricketValue(5), 20);
    EXPECT_EQ(cricketValue(CRICKET_BULL), 25);
}

TEST(CricketReset, ANewGameStartsClean)
{
    Cricket game;
    // Plays to a win first, so that the reset has marks and a winner to clear.
    for (const Throw& t : bothClose15To19() + std::vector<Throw>{{0, T20}, {0, BULL}, {0, OUTER}})
        game.throwDart(t.player, t.landing);
    ASSERT_EQ(game.winner(), 0);
    const long before = game.revision();
    game.reset();
    EXPECT_EQ(game.winner(), -1);
    EXPECT_EQ(game.marks(0, 0), 0);
    EXPECT_FALSE(game.closedAll(0));
    // Three marks show both that 20 is open again and that the earlier win no longer stops darts
    // from counting.
    EXPECT_EQ(game.throwDart(0, T20).marks, 3);
    EXPECT_NE(game.revision(), before);
}

// Each dart taken back, last first, leaves the marks, points and winner it found, whatever
// it did: closed a number, scored on one, counted nothing or won.
TEST(CricketTakeBack, EachDartTakenBackLeavesTheGameItFound)
{
    const std::vector<Throw> darts =
        bothClose15To19() + std::vector<Throw>{{0, T20}, {0, T20}, {1, MISS}, {0, BULL}, {0, OUTER}};
    // A snapshot of what a game shows to its callers. It holds nothing but ints, so there is no
    // padding between them and two snapshots can be compared as raw memory.
    struct Seen {
        int marks[2][CRICKET_NUMBERS];
        int points[2];
        int winner;
    };
    const auto seen = [](const Cricket& g) {
        Seen s{};
        for (int p = 0; p < 2; ++p) {
            for (int n = 0; n < CRICKET_NUMBERS; ++n)
                s.marks[p][n] = g.marks(p, n);
            s.points[p] = g.points(p);
        }
        s.winner = g.winner();
        return s;
    };
    Cricket game;
    std::vector<Seen> before;
    std::vector<CricketDart> thrown;
    for (const Throw& t : darts) {
        // Taken before the throw, so before[i] is the state that taking back dart i has to
        // restore.
        before.push_back(seen(game));
        thrown.push_back(game.throwDart(t.player, t.landing));
    }
    ASSERT_EQ(game.winner(), 0) << "the bull and the outer bull close player 1's last number";
    ASSERT_GT(game.points(0), 0) << "the second T20 scored";
    // The test i-- > 0 compares first and then steps down, so an unsigned index runs from the last
    // dart to 0 without wrapping inside the loop.
    for (std::size_t i = darts.size(); i-- > 0;) {
        const long revision = game.revision();
        // The report tells how many marks and points the dart gave and whether it won. It fits
        // only the state right after that dart, hence the reverse order.
        game.takeBack(darts[i].player, thrown[i]);
        const Seen now = seen(game);
        EXPECT_EQ(0, std::memcmp(&now, &before[i], sizeof now)) << "dart " << i;
        EXPECT_NE(revision, game.revision()) << "the marks table is drawn again";
    }
}

}  // namespace
