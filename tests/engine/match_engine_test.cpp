/*
 * Plays scripted pointer and key input into a MatchEngine tick by tick and checks the events it
 * tells and the TurnView it leaves. A Case pairs a script of Ticks with its Expected end; the
 * table's test gathers and clears the events after each tick but compares the state only once,
 * after the last. A throw takes two ticks: one takes the dart in the holder, the next lets it go
 * over the pad. The plain tests at the end cover the landed dart's fields, a take-back that is not
 * agreed, and settings given after the match has begun.
 */
#include "engine/match_engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/match_event.h"
#include "engine/scored_board.h"
#include "engine/x01_player.h"

namespace {

// A 640 x 480 screen: the board 480 square, the pad 160 square at (480, 240), the holder
// area below it.
const int RIMS[6] = {3, 7, 48, 53, 88, 93};
// The pad spans x 480 to 640 and y 240 to 400, so one pad pixel stands for 480 / 160 = 3 board
// pixels, and HOLDER_Y at 440 lies 40 below its lower edge.
const PadArea PAD{480, 240, 160, 480};
const int HOLDER_X = 560;
const int HOLDER_Y = 440;
// Over the pad: the board's centre (the bull, 50) and a single 20 straight above it.
const int BULL_X = 560;
// (560, 320) is 80 pixels in from the pad's left and top edges, and 80 * 3 = 240 is the middle of
// the board.
const int BULL_Y = 320;
const int S20_X = 560;
// 264 is 24 below the pad's top, which is 72 on the board: 168 above the centre, or 0.7 of the 240
// pixel radius. That falls between the rims 53 and 88, where a dart counts as a single.
const int S20_Y = 264;

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// at a kind added later. Until it is named here, such a kind reads as "?" in the told events.
const char* kindName(MatchEventKind kind)
{
    switch (kind) {
    case MatchEventKind::MatchStarted:
        return "match";
    case MatchEventKind::LegStarted:
        return "leg";
    case MatchEventKind::GameStarted:
        return "game";
    case MatchEventKind::TurnStarted:
        return "turn";
    case MatchEventKind::DartLanded:
        return "dart";
    case MatchEventKind::Bust:
        return "bust";
    case MatchEventKind::TurnEnded:
        return "ended";
    case MatchEventKind::TurnPassed:
        return "passed";
    case MatchEventKind::DartTakenBack:
        return "back";
    case MatchEventKind::SoloGameEnded:
        return "solo";
    case MatchEventKind::GameWon:
        return "won";
    case MatchEventKind::LegWon:
        return "leg-won";
    case MatchEventKind::SetWon:
        return "set-won";
    case MatchEventKind::MatchWon:
        return "match-won";
    case MatchEventKind::GameOver:
        return "over";
    case MatchEventKind::MenuOpened:
        return "menu";
    }
    return "?";
}

// One tick's input, given `repeat` ticks in a row.
struct Tick {
    PointerInput pointer;
    bool escape = false;
    bool takeBack = false;
    int repeat = 1;
};

// Both keys stay up in the tick this builds. A repeat of 7 gives the engine the same pointer for
// seven ticks, which is how the cases hold a dart until its window runs out.
Tick at(int x, int y, int buttons, int repeat = 1)
{
    Tick tick;
    tick.pointer = PointerInput{x, y, buttons};
    tick.repeat = repeat;
    return tick;
}
Tick take()
{
    return at(HOLDER_X, HOLDER_Y, 1);
}
// Letting the button go throws only over the pad; over the holder the dart stays in hand and its
// window keeps running.
Tick releaseAt(int x, int y)
{
    return at(x, y, 0);
}
// (100, 100) is off both the pad and the holder, so these ticks only let time pass. After three
// darts the pause reads 99; 99 idle ticks bring it to 0, and the 100th passes the turn.
Tick idle(int repeat)
{
    return at(100, 100, 0, repeat);
}
Tick keys(bool escape, bool takeBack)
{
    Tick tick = idle(1);
    tick.escape = escape;
    tick.takeBack = takeBack;
    return tick;
}
void addThrow(std::vector<Tick>& script, int x, int y)
{
    script.push_back(take());
    script.push_back(releaseAt(x, y));
}

// The state after the whole script. points is the last dart's and turnTotal the turn's, and both
// count a dart that busts: from 60, two bulls leave 50 and 100 although the score goes back to 60.
// throwTicks is 0 with no dart in hand. pauseTicks is -1 with no pause, because 0 still belongs to
// a running one.
struct Expected {
    std::string events;  // the kinds told during the script, space-separated
    Phase phase;
    int currentPlayer;
    int scores[2];
    int dartsLeft;
    int points;
    int turnTotal;
    int throwTicks;
    int pauseTicks;
};

struct Case {
    const char* what;
    int startScore[2];  // the players' scores once the match has begun
    MatchFormat format;
    bool takeBacks;
    std::vector<Tick> script;
    Expected expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class MatchEngineTest : public ::testing::TestWithParam<Case> {};

// Names the events in the order the engine holds them and leaves them there, so the caller clears
// them before the next tick to keep the ticks apart.
std::string told(const MatchEngine& engine)
{
    std::string kinds;
    for (const MatchEvent& event : engine.events()) {
        if (!kinds.empty())
            kinds += ' ';
        kinds += kindName(event.kind);
    }
    return kinds;
}

// Runs one case on an engine of its own, so cases share no state and may run in any order.
TEST_P(MatchEngineTest, TicksGiveTheEventsAndTheState)
{
    const Case& c = GetParam();
    MatchEngine engine;
    X01Player first(engine.rules());
    X01Player second(engine.rules());
    // The engine plays with these very objects: remaining is written straight into them below, and
    // the view's scores follow. They have to live for as long as the engine ticks.
    engine.seat(first, second);
    ScoredBoard board(480, RIMS);
    engine.setBoard(&board);
    engine.setPad(PAD);
    PlaySettings settings;
    // With take-backs the third dart's "ended" waits until the pause is over, so that the dart can
    // still be taken back; without them it comes in the tick of the dart. A bust ends the turn at
    // once either way.
    settings.takeBacks = c.takeBacks;
    settings.backspaceTakesBack = c.takeBacks;
    engine.configure(settings);
    engine.setFormat(c.format);
    engine.resetPlayers();
    engine.begin();
    // MatchStarted stands in for the first leg's LegStarted; "leg" is told when a later leg
    // starts, as in the two-leg case.
    EXPECT_EQ("match game turn", told(engine));
    engine.clearEvents();
    engine.hideMenu();
    // Written after begin, so the start scores hold for the first leg only: in the two-leg case
    // player 0 wins from 50 and stands at 501 once the next leg has started.
    first.remaining = c.startScore[0];
    second.remaining = c.startScore[1];

    std::string events;
    for (const Tick& tick : c.script) {
        for (int i = 0; i < tick.repeat; ++i) {
            PlayInput input;
            input.pointer = tick.pointer;
            input.escape = tick.escape;
            input.takeBack = tick.takeBack;
            engine.tick(input);
            const std::string now = told(engine);
            // Bars part ticks and blanks part events of one tick, so "dart | dart bust ended" puts
            // the bust and the turn's end in the second dart's tick. Silent ticks leave no mark;
            // the remaining throwTicks and pauseTicks show how many have passed.
            if (!now.empty())
                events += (events.empty() ? "" : " | ") + now;
            engine.clearEvents();
        }
    }

    const Expected& e = c.expected;
    EXPECT_EQ(e.events, events);
    const TurnView view = engine.view();
    EXPECT_EQ(e.phase, view.phase);
    EXPECT_EQ(e.currentPlayer, view.currentPlayer);
    EXPECT_EQ(e.scores[0], view.scores[0]);
    EXPECT_EQ(e.scores[1], view.scores[1]);
    EXPECT_EQ(e.dartsLeft, view.dartsLeft);
    EXPECT_EQ(e.points, view.points);
    EXPECT_EQ(e.turnTotal, view.turnTotal);
    EXPECT_EQ(e.throwTicks, view.throwTicks);
    EXPECT_EQ(e.pauseTicks, view.pauseTicks);
}

// Makes two ticks for each dart. With the default aim a dart scores 50, so three of them take 501
// to 351.
std::vector<Tick> throws(int count, int x = BULL_X, int y = BULL_Y)
{
    std::vector<Tick> script;
    for (int i = 0; i < count; ++i)
        addThrow(script, x, y);
    return script;
}

std::vector<Tick> plus(std::vector<Tick> script, const std::vector<Tick>& more)
{
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

// The default format is won with the first leg. The second number counts sets, and 0 means that
// legs alone decide, so among these only ONE_SET_OF_ONE tells "set-won".
const MatchFormat ONE_LEG;
const MatchFormat TWO_LEGS{2, 0};
const MatchFormat ONE_SET_OF_ONE{1, 1};

// The window of 50 / (2 + 4) = 8 ticks is lowered in the tick that takes the dart; the
// pause of 2 * 50 ticks in the tick of the last dart, and the turn passes when it is out.
const Case CASES[] = {
    {"a dart is taken in the holder and the window starts at once",
     {501, 501},
     ONE_LEG,
     false,
     {take()},
     {"", Phase::DartInHand, 0, {501, 501}, 3, 0, 0, 7, -1}},
    {"released over the pad: the bull",
     {501, 501},
     ONE_LEG,
     false,
     throws(1),
     {"dart", Phase::Waiting, 0, {451, 501}, 2, 50, 50, 0, -1}},
    {"released low in the holder: no throw, the dart stays in hand",
     {501, 501},
     ONE_LEG,
     false,
     {take(), at(HOLDER_X, HOLDER_Y, 0)},
     {"", Phase::DartInHand, 0, {501, 501}, 3, 0, 0, 6, -1}},
    {"the window runs out off the pad: thrown at a miss in its 8th tick",
     {501, 501},
     ONE_LEG,
     false,
     {take(), at(700, 100, 1, 7)},
     {"dart", Phase::Waiting, 0, {501, 501}, 2, 0, 0, 0, -1}},
    {"one tick short of running out, the dart is still in hand",
     {501, 501},
     ONE_LEG,
     false,
     {take(), at(700, 100, 1, 6)},
     {"", Phase::DartInHand, 0, {501, 501}, 3, 0, 0, 1, -1}},
    {"the third dart ends the turn and starts the pause",
     {501, 501},
     ONE_LEG,
     false,
     throws(3),
     {"dart | dart | dart ended", Phase::Pause, 0, {351, 501}, 0, 50, 150, 0, 99}},
    {"no dart is taken in the pause",
     {501, 501},
     ONE_LEG,
     false,
     plus(throws(3), {take()}),
     {"dart | dart | dart ended", Phase::Pause, 0, {351, 501}, 0, 50, 150, 0, 98}},
    {"the pause is at 0 a tick before it is over",
     {501, 501},
     ONE_LEG,
     false,
     plus(throws(3), {idle(99)}),
     {"dart | dart | dart ended", Phase::Pause, 0, {351, 501}, 0, 50, 150, 0, 0}},
    {"the turn passes 2 * fps ticks after the third dart",
     {501, 501},
     ONE_LEG,
     false,
     plus(throws(3), {idle(100)}),
     {"dart | dart | dart ended | passed turn", Phase::Waiting, 1, {351, 501}, 3, 0, 0, 0, -1}},
    {"a bust sets the score back and ends the turn",
     {60, 501},
     ONE_LEG,
     false,
     throws(2),
     {"dart | dart bust ended", Phase::Pause, 0, {60, 501}, 0, 50, 100, 0, 99}},
    {"the winning dart wins the match: the game is over",
     {100, 501},
     ONE_LEG,
     false,
     throws(2),
     {"dart | dart ended won leg-won match-won over",
      Phase::GameOver,
      0,
      {0, 501},
      1,
      50,
      100,
      0,
      -1}},
    {"a set of one leg won is the match",
     {50, 501},
     ONE_SET_OF_ONE,
     false,
     throws(1),
     {"dart ended won leg-won set-won match-won over",
      Phase::GameOver,
      0,
      {0, 501},
      2,
      50,
      50,
      0,
      -1}},
    {"Escape opens the menu after the tick's play, the dart in hand",
     {501, 501},
     ONE_LEG,
     false,
     {[] {
         // The expected window is 7, not 8: the tick takes the dart and lowers its window before
         // the menu opens, and the dart is kept under the menu.
         Tick tick = take();
         tick.escape = true;
         return tick;
     }()},
     {"menu", Phase::Menu, 0, {501, 501}, 3, 0, 0, 7, -1}},
    {"Escape in the tick of the win opens no menu",
     {50, 501},
     ONE_LEG,
     false,
     {take(),
      [] {
          // The same tick throws the winning dart and presses Escape. Play comes first, so the
          // game is already over when the key is looked at, and "menu" must not follow "over".
          Tick tick = releaseAt(BULL_X, BULL_Y);
          tick.escape = true;
          return tick;
      }()},
     {"dart ended won leg-won match-won over", Phase::GameOver, 0, {0, 501}, 2, 50, 50, 0, -1}},
    {"a leg won, the pause, and the next leg starts with the other player to throw",
     {50, 501},
     TWO_LEGS,
     false,
     plus(throws(1), {idle(100)}),
     {"dart ended won leg-won | leg game turn", Phase::Waiting, 1, {501, 501}, 3, 0, 0, 0, -1}},
    {"Backspace takes the turn's last dart back",
     {501, 501},
     ONE_LEG,
     true,
     plus(throws(2, S20_X, S20_Y), {keys(false, true)}),
     {"dart | dart | back", Phase::Waiting, 0, {481, 501}, 2, 20, 20, 0, -1}},
    {"the third dart taken back in the pause: its turn never ended, and no pause runs",
     {501, 501},
     ONE_LEG,
     true,
     plus(throws(3), {keys(false, true)}),
     {"dart | dart | dart | back", Phase::Waiting, 0, {401, 501}, 1, 50, 100, 0, -1}},
    {"with take-backs the third dart's turn ends when the pause is over",
     {501, 501},
     ONE_LEG,
     true,
     plus(throws(3), {idle(100)}),
     {"dart | dart | dart | ended passed turn", Phase::Waiting, 1, {351, 501}, 3, 0, 0, 0, -1}},
    {"a bust is not taken back",
     {60, 501},
     ONE_LEG,
     true,
     plus(throws(2), {keys(false, true)}),
     {"dart | dart bust ended", Phase::Pause, 0, {60, 501}, 0, 50, 100, 0, 98}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, MatchEngineTest, ::testing::ValuesIn(CASES));

// No players are seated here, and the engine still scores from 501.
TEST(MatchEngineEvents, TheDartCarriesItsTurnPlaceAndLanding)
{
    MatchEngine engine;
    ScoredBoard board(480, RIMS);
    engine.setBoard(&board);
    engine.setPad(PAD);
    engine.configure(PlaySettings());
    engine.resetPlayers();
    engine.begin();
    engine.hideMenu();
    engine.clearEvents();
    PlayInput input;
    input.pointer = PointerInput{HOLDER_X, HOLDER_Y, 1};
    engine.tick(input);
    input.pointer = PointerInput{S20_X, S20_Y, 0};
    engine.tick(input);
    // Taking a dart tells nothing, so the landing is the only event of the two ticks. The assert
    // also guards the index below.
    ASSERT_EQ(1, engine.events().size());
    const DartEvent& dart = engine.events()[0].landed;
    EXPECT_EQ(0, dart.player);
    EXPECT_EQ(1, dart.turn);
    EXPECT_EQ(1, dart.dart);
    EXPECT_FLOAT_EQ(0.0f, dart.boardX);
    // Board coordinates run from the centre in units of the radius, with y growing downwards: (72
    // - 240) / 240 = -0.7.
    EXPECT_FLOAT_EQ(-0.7f, dart.boardY);
    EXPECT_EQ(20, dart.landing.points);
    EXPECT_EQ(Ring::Single, dart.landing.ring);
    EXPECT_EQ(501, dart.scoreBefore);
    EXPECT_EQ(481, dart.scoreAfter);
}

TEST(MatchEngineEvents, BackspaceIsNotHeardWhereTakeBacksAreNotAgreed)
{
    MatchEngine engine;
    ScoredBoard board(480, RIMS);
    engine.setBoard(&board);
    engine.setPad(PAD);
    PlaySettings settings;
    settings.takeBacks = true;  // on, but against the computer
    engine.configure(settings);
    engine.resetPlayers();
    engine.begin();
    engine.hideMenu();
    PlayInput input;
    input.pointer = PointerInput{HOLDER_X, HOLDER_Y, 1};
    engine.tick(input);
    input.pointer = PointerInput{BULL_X, BULL_Y, 0};
    engine.tick(input);
    engine.clearEvents();
    // The pointer still rests over the pad with the button up, so the key is the only new input.
    // The score must stay at 501 - 50 = 451.
    input.takeBack = true;
    engine.tick(input);
    EXPECT_EQ(0, engine.events().size());
    EXPECT_EQ(451, engine.view().scores[0]);
}

TEST(MatchEngineEvents, SettingsGivenBetweenTicksTakeEffectAtOnce)
{
    struct Pace {
        int fps;
        int difficulty;
        int window;  // what is left of it after the tick that took the dart
    };
    // The window is fps / (difficulty + 4) in whole ticks, less the one lowered at once: 50 / 4 =
    // 12 leaves 11, 50 / 8 = 6 leaves 5, 25 / 6 = 4 leaves 3, and 5 / 5 = 1 leaves 0.
    const Pace paces[] = {{50, 0, 11}, {50, 4, 5}, {25, 2, 3}, {5, 1, 0}};
    for (const Pace& pace : paces) {
        MatchEngine engine;
        ScoredBoard board(480, RIMS);
        engine.setBoard(&board);
        engine.setPad(PAD);
        engine.resetPlayers();
        engine.begin();
        engine.hideMenu();
        PlaySettings settings;
        settings.fps = pace.fps;
        settings.difficulty = pace.difficulty;
        settings.rules.maxPoints = 301;
        // Given after begin on purpose: the very next tick must already use the new pace, without
        // a new match.
        engine.configure(settings);
        PlayInput input;
        input.pointer = PointerInput{HOLDER_X, HOLDER_Y, 1};
        engine.tick(input);
        EXPECT_EQ(pace.window, engine.view().throwTicks) << pace.fps << "/" << pace.difficulty;
        EXPECT_EQ(pace.fps, engine.view().fps);
        EXPECT_EQ(301, engine.view().rules.maxPoints);
        // A window of one tick throws in the tick that took the dart.
        EXPECT_EQ(pace.window == 0 ? 2 : 3, engine.view().dartsLeft);
    }
}

}  // namespace
