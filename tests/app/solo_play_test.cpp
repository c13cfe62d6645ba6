#include "app/solo_play.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/game.h"
#include "solo/solo_referee.h"
#include "strategy/target.h"
#include "support/game_fixture.h"

namespace {

// The pad is 160 wide at (480, 240) and maps onto the board of radius 240 around the bull
// under its centre.
const int padCentreX = 560;
const int padCentreY = 320;
const int holderX = 559;
const int holderY = 440;

// What the observers hear, in order: "dart", "result N", "turn", "won".
struct Heard : MatchObserver {
    std::vector<std::string> said;
    std::vector<DartEvent> darts;
    void dartThrown(const DartEvent& dart) override
    {
        darts.push_back(dart);
        said.push_back("dart");
    }
    void soloGameEnded(int result) override { said.push_back("result " + std::to_string(result)); }
    void turnEnded(int player) override { said.push_back("turn " + std::to_string(player)); }
    void gameWon(int player) override { said.push_back("won " + std::to_string(player)); }
};

class SoloPlayTest : public GameFixture {
protected:
    void begin(GameKind kind)
    {
        options.game = kind;
        play = std::make_unique<SoloPlay>(game, options);
        game.addObserver(&heard);
        startNewGame();
    }

    void throwAt(int x, int y)
    {
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }

    // The pad point over the middle of `name`'s bed; "M" misses the board.
    void throwAt(const std::string& name)
    {
        if (name == "M") {
            throwAt(481, 241);
            return;
        }
        const Point2 p = Target::parse(name)->centre(game.boardRims());
        throwAt(padCentreX + static_cast<int>(std::lround(p.x * 80)),
                padCentreY + static_cast<int>(std::lround(p.y * 80)));
    }

    // A visit of three darts and the pause after it.
    void visit(const std::vector<std::string>& darts)
    {
        for (const std::string& name : darts)
            throwAt(name);
        passTurn();
    }

    void passTurn() { tick(100); }

    const SoloView view() const { return play->referee()->rules().view(); }

    Options options;
    std::unique_ptr<SoloPlay> play;
    Heard heard;
};

TEST_F(SoloPlayTest, WithoutASoloGameTheGameStaysAsItIs)
{
    for (GameKind kind : {GameKind::X01, GameKind::Cricket}) {
        options.game = kind;
        SoloPlay none(game, options);
        EXPECT_EQ(none.referee(), nullptr);
    }
    startNewGame();
    throwAt("BULL");
    EXPECT_EQ(451, game.turnView().scores[0]);
}

// Bob's 27 in the turn flow: player 1 throws every round, the display shows the game's
// score and the board's points, and going out ends the game with its result.
TEST_F(SoloPlayTest, BobsTwentySevenIsPlayer1sEveryRoundToItsEnd)
{
    begin(GameKind::Bobs27);
    throwAt("D1");
    EXPECT_EQ(game.turnView().points, 2) << "the board's points";
    EXPECT_EQ(game.turnView().scores[0], 29);
    visit({"M", "M"});
    EXPECT_EQ(game.turnView().currentPlayer, 0) << "no player 2 in a solo game";
    EXPECT_EQ(game.turnView().dartsLeft, 3);
    for (int round = 2; round <= 5; ++round) {
        visit({"M", "M", "M"});
        ASSERT_EQ(game.turnView().currentPlayer, 0);
    }
    EXPECT_EQ(game.turnView().scores[0], 1);
    EXPECT_NE(Phase::GameOver, game.turnView().phase);
    for (int d = 0; d < 3; ++d)
        throwAt("M");
    EXPECT_EQ(Phase::GameOver, game.turnView().phase);
    EXPECT_EQ(view().score, -11);
    EXPECT_STREQ(play->referee()->resultLine(), "Final score -11");
    ASSERT_GE(heard.said.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.said.end() - 4, heard.said.end()),
              (std::vector<std::string>{"dart", "result -11", "turn 0", "won 0"}));
    for (const DartEvent& dart : heard.darts)
        EXPECT_EQ(dart.player, 0);

    // A key starts the game again from 27.
    press(KEY_SPACE);
    tick();
    EXPECT_EQ(Phase::Waiting, game.turnView().phase);
    EXPECT_EQ(game.turnView().scores[0], 27);
    EXPECT_EQ(view().darts, 0);
}

// 121: a bust ends the visit with darts left, and the next visit is player 1's again with
// three; a finish moves the target up.
TEST_F(SoloPlayTest, OneTwoOneEndsAVisitAtABustAndMovesUpAtAFinish)
{
    begin(GameKind::OneTwoOne);
    throwAt("T20");
    throwAt("T20");
    EXPECT_TRUE(heard.darts.back().bust);
    EXPECT_GT(game.turnView().pauseTicks, 0) << "the bust ends the visit";
    passTurn();
    EXPECT_EQ(game.turnView().currentPlayer, 0);
    EXPECT_EQ(game.turnView().dartsLeft, 3);
    EXPECT_EQ(game.turnView().scores[0], 121);
    visit({"T20", "T19", "D2"});
    EXPECT_EQ(view().target, 122);
    EXPECT_EQ(view().best, 121);
    EXPECT_EQ(game.turnView().scores[0], 122);
    EXPECT_NE(Phase::GameOver, game.turnView().phase);
}

// Around the Clock ends at the bull with a dart left in hand; its result is the darts.
TEST_F(SoloPlayTest, AroundTheClockEndsAtTheBull)
{
    begin(GameKind::AroundTheClock);
    std::vector<std::string> darts;
    for (int n = 1; n <= 20; ++n)
        darts.push_back("S" + std::to_string(n));
    darts.push_back("M");
    darts.push_back("OUTER");
    for (std::size_t i = 0; i < darts.size(); ++i) {
        throwAt(darts[i]);
        if (i % 3 == 2)
            passTurn();
    }
    EXPECT_EQ(Phase::GameOver, game.turnView().phase) << "the 22nd dart, the second of a visit";
    EXPECT_EQ(play->referee()->result(), 22);
    EXPECT_STREQ(play->referee()->resultLine(), "Round in 22 darts");
    EXPECT_EQ(heard.said[heard.said.size() - 3], "result 22");
}

}  // namespace
