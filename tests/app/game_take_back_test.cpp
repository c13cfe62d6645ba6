/*
 * Plays a headless game through pointer and key input and checks what Backspace undoes: score,
 * turn total, board mark, dart position, sounds and Cricket marks. The fixture switches take-backs
 * on, starts a game and attaches an event log, so a test can compare the game's state with what
 * observers were told, in order. Input takes effect through ticks, so the helpers set pointer or
 * key state and then tick. Where a test needs a certain score left, it sets it through GameSeam.
 * The parameterised tests repeat the same steps under different options.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "cricket/cricket_referee.h"
#include "support/game_fixture.h"
#include "support/game_seam.h"
#include "support/headless.h"
#include "support/scripted_keys.h"
#include "support/sound_log.h"

namespace {

// An offset on the pad is three times as large on the board: 600 is 40 right of the pad's centre
// and lands 120 right of the bull, at 240 + 120 = 360.
const int padCentreX = 560;  // the bull, board (240, 240)
const int padCentreY = 320;
const int tripleSixX = 600;  // board (360, 240)
const int holderX = 559;
const int holderY = 440;
const Rgb markGreen{0, 255, 0};

// What observers are told, one word an event.
class EventLog : public MatchObserver {
public:
    void dartThrown(const DartEvent& dart) override
    {
        // The points are the landing's own, not what the score lost: a dart that busts at the bull
        // still reads "dart 50".
        said.push_back("dart " + std::to_string(dart.landing.points));
    }
    void dartTakenBack(int player) override { said.push_back("back " + std::to_string(player)); }
    void turnEnded(int player) override { said.push_back("end " + std::to_string(player)); }
    std::vector<std::string> said;
};

class GameTakeBackTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the other steps work on its game. The log is cleared
        // last, so that events from starting the game cannot stand before the first dart in a
        // test's expected list.
        GameFixture::SetUp();
        takeBacks(true);
        game.addObserver(&log);
        startNewGame();
        log.said.clear();
    }
    // The options the game plays by, with take-backs on or off.
    void takeBacks(bool on)
    {
        Options options = game.currentOptions();
        options.takeBacks = on;
        game.setOptions(options);
    }
    void TearDown() override
    {
        // Allegro's key array is global, so a key left down would still be down in the next test.
        // The observer is removed here because the log is destroyed along with this fixture.
        key[KEY_BACKSPACE] = 0;
        game.removeObserver(&log);
        GameFixture::TearDown();
    }

    void throwAt(int x, int y)
    {
        // A throw needs two ticks: one with the button down at the holder, one with it up at the
        // target. Without the first, the game would see only the release.
        pointer(holderX, holderY, 1);
        tick();
        pointer(x, y, 0);
        tick();
    }
    void backspace()
    {
        // Only the change from up to down counts, so the tick with the key up again is what lets a
        // second call count as a new press.
        key[KEY_BACKSPACE] = 1;
        tick();
        key[KEY_BACKSPACE] = 0;
        tick();
    }
    Rgb boardAt(int x, int y) { return colourAt(GameSeam(game).board().bitmap.get(), x, y); }
    const Player& thrower() const { return game.player(0); }

    EventLog log;
};

}  // namespace

TEST_F(GameTakeBackTest, TheLastDartGoesWithItsScoreTotalMarkAndRow)
{
    throwAt(padCentreX, padCentreY);
    throwAt(tripleSixX, padCentreY);
    ASSERT_EQ(501 - 50 - 18, thrower().score());
    ASSERT_EQ(markGreen, boardAt(360, 240));

    backspace();
    // 501 - 50 - 18 = 433 before the key; giving back the 18 leaves 451, with one of the three
    // darts used.
    EXPECT_EQ(451, thrower().score());
    EXPECT_EQ(2, thrower().dartsLeft());
    EXPECT_EQ(50, game.turnView().points) << "the points shown are the dart's before";
    EXPECT_EQ(50, game.turnView().turnTotal);
    EXPECT_NE(markGreen, boardAt(360, 240)) << "the taken-back dart's mark is gone";
    EXPECT_EQ(markGreen, boardAt(240, 240)) << "the dart before keeps its mark";
    // Darts are numbered from 0, so dart(1) is the second one thrown, the one taken back.
    EXPECT_EQ(game.dart(1).homeX, static_cast<int>(game.dart(1).x)) << "back in the holder";
    EXPECT_EQ(game.dart(1).homeY, static_cast<int>(game.dart(1).y));
    EXPECT_EQ((std::vector<std::string>{"dart 50", "dart 18", "back 0"}), log.said);

    throwAt(padCentreX, padCentreY);
    EXPECT_EQ(401, thrower().score()) << "the dart is thrown again in its place";
    EXPECT_EQ(100, game.turnView().turnTotal);
}

TEST_F(GameTakeBackTest, TheThirdDartIsTakenBackInThePauseAndTheTurnWaitsForIt)
{
    for (int i = 0; i < 3; ++i)
        throwAt(padCentreX, padCentreY);
    // Three bulls leave 501 - 150 = 351 and start the pause. Observers have heard no "end 0" yet,
    // so the third dart can go back without a turn's end to revoke.
    ASSERT_EQ(Phase::Pause, game.turnView().playPhase);
    EXPECT_EQ((std::vector<std::string>{"dart 50", "dart 50", "dart 50"}), log.said)
        << "the turn's end waits for the pause, where its last dart can still go";
    backspace();
    EXPECT_EQ(Phase::Waiting, game.turnView().playPhase);
    EXPECT_EQ(401, thrower().score());
    EXPECT_EQ(1, thrower().dartsLeft());
    // Further down, 101 ticks are enough to hand the turn over, so 105 would reveal a pause that
    // had kept running after the dart went back.
    tick(2 * 50 + 5);
    EXPECT_EQ(0, game.turnView().currentPlayer) << "no pause runs: the turn is still player 1's";

    throwAt(tripleSixX, padCentreY);
    tick(2 * 50 + 1);
    EXPECT_EQ(1, game.turnView().currentPlayer);
    EXPECT_EQ((std::vector<std::string>{"dart 50", "dart 50", "dart 50", "back 0", "dart 18",
                                        "end 0"}),
              log.said);
    // The next turn's first Backspace finds nothing of the last turn to take.
    backspace();
    // Two bulls and the triple six make 118, so player 0 stays at 383 and player 1 still has all
    // three darts.
    EXPECT_EQ(501 - 118, thrower().score());
    EXPECT_EQ(3, game.player(1).dartsLeft());
}

TEST_F(GameTakeBackTest, DartsGoBackOneByOneToTheTurnsStartAndNoFurther)
{
    throwAt(padCentreX, padCentreY);
    throwAt(tripleSixX, padCentreY);
    backspace();
    backspace();
    // Two darts were thrown, so this third press meets an untouched turn. It must change nothing
    // and tell observers nothing: the log ends with two "back 0", not three.
    backspace();
    EXPECT_EQ(501, thrower().score());
    EXPECT_EQ(3, thrower().dartsLeft());
    EXPECT_EQ(0, game.turnView().turnTotal);
    EXPECT_EQ(0, game.turnView().points);
    EXPECT_NE(markGreen, boardAt(240, 240));
    EXPECT_EQ((std::vector<std::string>{"dart 50", "dart 18", "back 0", "back 0"}), log.said);
}

TEST_F(GameTakeBackTest, ABustEndsTheTurnAtOnce)
{
    GameSeam(game).player(0).remaining = 40;
    // The bust puts the score back to 40, uses up the darts and logs "end 0" at once, unlike a
    // normal third dart. With the turn already ended, Backspace has nothing to take.
    throwAt(padCentreX, padCentreY);  // 50 from 40
    ASSERT_EQ(Phase::Pause, game.turnView().playPhase);
    backspace();
    EXPECT_EQ(Phase::Pause, game.turnView().playPhase);
    EXPECT_EQ(40, thrower().score());
    EXPECT_EQ(0, thrower().dartsLeft());
    EXPECT_EQ((std::vector<std::string>{"dart 50", "end 0"}), log.said);
}

TEST_F(GameTakeBackTest, BackspaceCountsWhenItGoesDownNotWhileItIsHeld)
{
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    key[KEY_BACKSPACE] = 1;
    // Ten ticks with the key down take back one dart: 401 becomes 451. Counting every tick would
    // have emptied the turn and given 501.
    tick(10);
    key[KEY_BACKSPACE] = 0;
    EXPECT_EQ(451, thrower().score());
    EXPECT_EQ(2, thrower().dartsLeft());
}

TEST_F(GameTakeBackTest, TheDartsSoundsStop)
{
    loadSevenSounds();
    throwAt(padCentreX, padCentreY);
    // Made after the throw, so the log holds only what the Backspace causes. The two stops must be
    // in it, and no entry may start with a plus sign.
    SoundLog sounds;
    backspace();
    const std::vector<std::string> heard = sounds.summary();
    for (const char* stopped : {"-1", "-4"})
        EXPECT_NE(heard.end(), std::find(heard.begin(), heard.end(), stopped))
            << "the bull's sound and the thud: " << stopped;
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(),
                             [](const std::string& s) { return s[0] == '+'; }));
}

// Who may take back: only the option, and never against the computer or online.
struct Who {
    // The name labels failures and, stripped of spaces, becomes part of the test's name, so it
    // must stay unique among the cases. The last field is the expected outcome, not an input.
    const char* name;
    bool takeBacks;
    int computerLevel;
    Options::Online online;
    bool takenBack;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Who.
// Without it a failure would show the struct's raw bytes.
void PrintTo(const Who& who, std::ostream* os)
{
    *os << who.name;
}

class GameTakeBackWhoTest : public GameTakeBackTest, public ::testing::WithParamInterface<Who> {
protected:
    // The options of a game between these players, take-backs asked for or not.
    void playAs(const Who& who)
    {
        // SetUp has already started a game, so these options apply to a game in progress and no
        // new one is started.
        Options options = game.currentOptions();
        options.takeBacks = who.takeBacks;
        options.computerLevel = who.computerLevel;
        options.online = who.online;
        game.setOptions(options);
    }
};

TEST_P(GameTakeBackWhoTest, BackspaceTakesBackOnlyWhereItMay)
{
    const Who& who = GetParam();
    playAs(who);
    throwAt(padCentreX, padCentreY);
    backspace();
    EXPECT_EQ(who.takenBack ? 501 : 451, thrower().score()) << who.name;
    EXPECT_EQ(who.takenBack ? 3 : 2, thrower().dartsLeft()) << who.name;
}

INSTANTIATE_TEST_SUITE_P(
    Players, GameTakeBackWhoTest,
    ::testing::Values(Who{"two people", true, 0, Options::Online::None, true},
                      Who{"without the option", false, 0, Options::Online::None, false},
                      Who{"against the computer", true, 3, Options::Online::None, false},
                      Who{"hosting online", true, 0, Options::Online::Host, false},
                      Who{"joined online", true, 0, Options::Online::Join, false}),
    [](const ::testing::TestParamInfo<Who>& info) {
        // GoogleTest accepts only letters, digits and underscores here: "two people" becomes
        // "twopeople".
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

// A Backspace of play waits in the keyboard buffer like any key of play, which ends the
// result's wait: where it took a dart back, the result must stay for the next key instead.
TEST_P(GameTakeBackWhoTest, ABackspaceOfPlayEndsTheResultOnlyWhereItTookNothingBack)
{
    const Who& who = GetParam();
    playAs(who);
    GameSeam(game).player(0).remaining = 50;
    throwAt(tripleSixX, padCentreY);
    // A real key press both enters the buffer and sets the key array. The test needs both halves:
    // press() queues the key, backspace() drives the array.
    press(KEY_BACKSPACE);
    backspace();
    if (who.takenBack) {
        ASSERT_EQ(50, thrower().score());
    }
    // The score is 50 where the dart went back and 50 - 18 = 32 where it did not. Setting it again
    // lets the same bull win the game in each case.
    GameSeam(game).player(0).remaining = 50;
    throwAt(padCentreX, padCentreY);
    ASSERT_EQ(Phase::GameOver, game.turnView().phase) << who.name;
    tick();
    EXPECT_EQ(who.takenBack ? Phase::GameOver : Phase::Waiting, game.turnView().phase) << who.name;
    EXPECT_TRUE(pendingKeys.empty()) << "the Backspace is read either way";
    // This matters where the dart was taken back; in the other cases the phase is already Waiting
    // and must stay so.
    press(KEY_SPACE);
    tick();
    EXPECT_EQ(Phase::Waiting, game.turnView().phase) << "another key ends the wait";
}

TEST(GameTakeBackEnd, AThirdDartStillInItsPauseIsAWholeTurnWhenTheGameEnds)
{
    TempWorkDir dir;
    startHeadlessPlay();
    // Declared outside the inner block so that it outlives the game: the "end 0" checked below
    // arrives while the Game is being destroyed, after "dart 50" was still the last event.
    EventLog log;
    {
        Options options;
        options.takeBacks = true;
        Game game(options);
        ASSERT_NO_FATAL_FAILURE(buildHeadlessGame(game));
        game.addObserver(&log);
        press(KEY_ENTER);  // New game
        tickGame(game, 1);
        for (int i = 0; i < 3; ++i) {
            pointer(holderX, holderY, 1);
            tickGame(game, 1);
            pointer(padCentreX, padCentreY, 0);
            tickGame(game, 1);
        }
        ASSERT_EQ(Phase::Pause, game.turnView().playPhase);
        ASSERT_EQ("dart 50", log.said.back());
    }
    EXPECT_EQ("end 0", log.said.back());
}

TEST_F(GameTakeBackTest, CricketTakesBackTheDartsMarks)
{
    CricketReferee referee;
    game.setScoringGame(&referee);
    game.newGame();
    throwAt(padCentreX, padCentreY);
    throwAt(padCentreX, padCentreY);
    // Each bull here counts two marks, so two make four: three close the number and the fourth
    // scores 25. Taking one back leaves two marks and no points.
    ASSERT_EQ(CRICKET_CLOSED, referee.cricket().marks(0, CRICKET_BULL));
    ASSERT_EQ(25, referee.cricket().points(0)) << "two bulls: closed, and one mark over";
    backspace();
    EXPECT_EQ(2, referee.cricket().marks(0, CRICKET_BULL));
    EXPECT_EQ(0, referee.cricket().points(0));
    EXPECT_EQ(2, thrower().dartsLeft());
    throwAt(tripleSixX, padCentreY);  // six is no Cricket number
    EXPECT_EQ(2, referee.cricket().marks(0, CRICKET_BULL));
    // The referee is local to this test while the fixture's game is still used in TearDown, so the
    // game lets go of it first.
    game.setScoringGame(nullptr);
}
