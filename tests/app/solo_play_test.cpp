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
#include "support/game_seam.h"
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

// Played alone there is no player 2: the text display names player 1 alone.
TEST_F(SoloPlayTest, TheTextDisplayShowsNoPlayer2)
{
    const Rgb white{255, 255, 255};
    auto lit = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 492; x < 640; ++x)
                n += colourAt(game.backBuffer(), x, y) == white;
        return n;
    };
    startNewGame();
    game.draw();
    EXPECT_GT(lit(20, 28), 0) << "X01's player 2";
    for (GameKind kind : {GameKind::AroundTheClock, GameKind::Bobs27, GameKind::OneTwoOne}) {
        SCOPED_TRACE(gameKindName(kind));
        options.game = kind;
        play = std::make_unique<SoloPlay>(game, options);
        startNewGame();
        game.draw();
        EXPECT_GT(lit(10, 18), 0) << "player 1's line";
        EXPECT_EQ(lit(20, 28), 0) << "no player 2 line";
        play.reset();
    }
}

// With the score board's pictures: player 2's window stays empty, and a score below zero
// shows its minus where a hundreds digit would stand.
class SoloScoreBoardTest : public SoloPlayTest {
protected:
    void SetUp() override
    {
        startHeadless(640, 480, 32);
        const char* const names[] = {"score1.tga", "score2.tga", "numbers.tga"};
        const int sizes[][2] = {{160, 120}, {160, 120}, {70, 16}};
        for (int i = 0; i < 3; ++i) {
            BITMAP* picture = create_bitmap(sizes[i][0], sizes[i][1]);
            clear_to_color(picture, makecol(pictureColours[i].r, pictureColours[i].g,
                                            pictureColours[i].b));
            save_bitmap(names[i], picture, nullptr);
            destroy_bitmap(picture);
        }
        SoloPlayTest::SetUp();
    }

    // Of the number row's pixels in the window whose digits start at x.
    int inWindow(int x, const Rgb& colour)
    {
        int n = 0;
        for (int y = 34; y < 50; ++y)
            for (int px = x; px < x + 23; ++px)
                n += colourAt(game.backBuffer(), px, y) == colour;
        return n;
    }

    const Rgb pictureColours[3] = {{0, 40, 60}, {20, 40, 60}, {40, 40, 60}};
    const Rgb& normal = pictureColours[0];
    const Rgb& ink = pictureColours[2];
};

TEST_F(SoloScoreBoardTest, Player2sWindowIsEmptyAndANegativeScoreHasItsMinus)
{
    ASSERT_TRUE(GameSeam(game).scoreBoard().complete());
    startNewGame();
    game.draw();
    const int p1 = 486, p2 = 606;
    EXPECT_EQ(inWindow(p2, ink), 3 * 7 * 16) << "X01's player 2 has three glyphs";

    begin(GameKind::Bobs27);
    game.draw();
    EXPECT_EQ(inWindow(p1, ink), 3 * 7 * 16) << "027";
    EXPECT_EQ(inWindow(p2, ink), 0) << "nothing in player 2's window";
    EXPECT_EQ(inWindow(p2, normal), 23 * 16);

    // D1, then nothing: 29, 25, 19, 11, 1 and out at -11.
    throwAt("D1");
    visit({"M", "M"});
    for (int round = 2; round <= 6; ++round)
        for (int d = 0; d < 3; ++d) {
            throwAt("M");
            if (round < 6 && d == 2)
                passTurn();
        }
    ASSERT_EQ(Phase::GameOver, game.turnView().phase);
    ASSERT_EQ(game.turnView().scores[0], -11);
    game.draw();
    const Rgb at = colourAt(game.backBuffer(), p1 + 3, 34);
    EXPECT_EQ(at, normal) << "no glyph at the hundreds' top";
    // The minus: two rows at the glyph's middle, then the glyphs of 1 and 1.
    EXPECT_EQ(colourAt(game.backBuffer(), p1 + 3, 41), ink);
    EXPECT_EQ(colourAt(game.backBuffer(), p1 + 3, 42), ink);
    EXPECT_EQ(colourAt(game.backBuffer(), p1 + 3, 40), normal);
    EXPECT_EQ(inWindow(p1, ink), 5 * 2 + 2 * 7 * 16);
    EXPECT_EQ(inWindow(p2, ink), 0);
}

}  // namespace
