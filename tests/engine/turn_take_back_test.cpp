/*
 * Checks that TurnTakeBack hands back the state kept before each dart, last dart first. PlayedTurn
 * throws a case's darts through the real x01 rules, storing the player before each one, and the
 * table's test then takes darts back and compares the player. Two further tests use boardX as a
 * mark to follow single darts through closing a turn and throwing again.
 */
#include "engine/turn_take_back.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "rules/x01.h"

namespace {

// points is the full value with the multiplier already in it: {60, 3} takes 501 to 441.
struct Dart {
    int points;
    int multiplier;
};

struct Case {
    const char* name;
    X01Rules rules;
    int startScore;
    std::vector<Dart> darts;
    // How many take-backs are tried; the loop stops sooner when none is allowed, so the bust and
    // win cases make none.
    int takeBacks;
    // After the take-backs: whether more could be taken back, and the player as then.
    bool canTakeBackAfterThrowing;
    int remaining;
    int dartsLeft;
};

// Plays the darts as the game's turn does, keeping each dart's before, then takes back.
struct PlayedTurn {
    X01State player;
    TurnTakeBack turn;
    int taken = 0;

    PlayedTurn(const Case& c)
    {
        player.remaining = c.startScore;
        startTurn(player);
        turn.startTurn();
        for (const Dart& dart : c.darts) {
            // The copy has to be made before throwDart, which changes the player in place; made
            // later, it would bring back the score after the dart.
            TurnTakeBack::Before before;
            before.player = player;
            const DartOutcome outcome = throwDart(player, c.rules, dart.points, dart.multiplier);
            // True for a dart that ends the turn by a bust or a win, after which no dart of that
            // turn can be taken back, not even an earlier good one.
            turn.dartThrown(before, outcome.bust || outcome.won);
        }
    }
};

// The flags are double in, then double out.
const X01Rules straight{501, false, false};
const X01Rules doubleOut{501, false, true};
const X01Rules doubleIn{501, true, false};

const Case cases[] = {
    {"one of two darts", straight, 501, {{60, 3}, {60, 3}}, 1, true, 441, 2},
    {"both of two darts", straight, 501, {{60, 3}, {20, 1}}, 2, true, 501, 3},
    {"the third dart, in the pause", straight, 501, {{60, 3}, {60, 3}, {60, 3}}, 1, true, 381, 1},
    {"a whole turn back to its start", straight, 301, {{60, 3}, {19, 1}, {5, 1}}, 3, true, 301, 3},
    {"before the opening double: still not started", doubleIn, 501, {{20, 1}, {20, 2}}, 1, true, 501, 2},
    {"the opening double itself", doubleIn, 501, {{20, 2}}, 1, true, 501, 3},
    // A bust ends the turn: the score stays back at the turn's start.
    {"a bust is not taken back", doubleOut, 40, {{60, 3}}, 1, false, 40, 0},
    {"nor the darts before a bust", doubleOut, 50, {{20, 1}, {60, 3}}, 1, false, 50, 0},
    // A win ends the turn and the game.
    {"a win is not taken back", doubleOut, 40, {{40, 2}}, 1, false, 0, 2},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TurnTakeBackTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(TurnTakeBackTest, TakingBackLeavesThePlayerAsBeforeTheDart)
{
    const Case& c = GetParam();
    PlayedTurn played(c);
    // Asked after the last throw and before the first take-back.
    EXPECT_EQ(c.canTakeBackAfterThrowing, played.turn.canTakeBack());
    for (int i = 0; i < c.takeBacks && played.turn.canTakeBack(); ++i)
        played.player = played.turn.takeBack().player;
    EXPECT_EQ(c.remaining, played.player.remaining);
    // dartCount counts down from 3, so it gives the darts left and not those thrown.
    EXPECT_EQ(c.dartsLeft, played.player.dartCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnTakeBackTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters and digits here, so blanks and
                             // punctuation are dropped: "a win is not taken back" becomes
                             // "awinisnottakenback". Two case names must not become equal this
                             // way.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST(TurnTakeBack, AFreshTurnHasNothingAndAPassedTurnNothingMore)
{
    TurnTakeBack turn;
    EXPECT_FALSE(turn.canTakeBack()) << "before any turn";
    turn.startTurn();
    EXPECT_FALSE(turn.canTakeBack()) << "a turn without darts";
    TurnTakeBack::Before before;
    before.boardX = 7;
    turn.dartThrown(before, false);
    ASSERT_TRUE(turn.canTakeBack());
    EXPECT_EQ(1, turn.thrown());
    EXPECT_EQ(7, turn.dart(0).boardX);
    turn.closeTurn();
    EXPECT_FALSE(turn.canTakeBack()) << "once the turn has passed";
    // Without a startTurn after closeTurn a dart is not offered for taking back.
    turn.dartThrown(before, false);
    EXPECT_FALSE(turn.canTakeBack()) << "a dart of a closed turn is not the next turn's";
}

TEST(TurnTakeBack, TakenBackDartsAreThrownAgainInTheirPlace)
{
    TurnTakeBack turn;
    turn.startTurn();
    for (int x : {1, 2, 3}) {
        TurnTakeBack::Before before;
        before.boardX = x;
        turn.dartThrown(before, false);
    }
    // takeBack returns what was kept before the last dart and frees its place, so the next dart
    // becomes the third again and the first two stay as they were.
    EXPECT_EQ(3, turn.takeBack().boardX);
    TurnTakeBack::Before again;
    again.boardX = 30;
    turn.dartThrown(again, false);
    ASSERT_EQ(3, turn.thrown());
    EXPECT_EQ(1, turn.dart(0).boardX);
    EXPECT_EQ(2, turn.dart(1).boardX);
    EXPECT_EQ(30, turn.dart(2).boardX);
}
